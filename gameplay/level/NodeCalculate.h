#pragma once
// A progress counter text, done "/" total, for scene bindings. `showtext` is the text widget's
// object; the text itself is written through a writer the app installs from the UI layer
// (until then nothing is drawn, and `shownText` keeps what would be shown).
#include <functional>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/MonoBehaviour.h"

class NodeCalculate : public engine::MonoBehaviour {
    PR_TYPE(NodeCalculate, engine::MonoBehaviour)
public:
    int sum = 0;
    int currnum = 0;
    engine::Handle<engine::GameObject> showtext;
    std::string shownText;

    // The scene's instance, looked up once and kept.
    static NodeCalculate* GetInstance();

    void Start() override;
    void SumNode();
    void NodeChange();
    void OnDestroy() override;

    using TextWriter = std::function<void(engine::GameObject* widget, const std::string& text)>;
    // nullptr restores "draw nothing".
    static void SetTextWriter(TextWriter writer) { writer_ = std::move(writer); }

private:
    void Show();
    static inline TextWriter writer_;
    static inline engine::Handle<NodeCalculate> instance_;
};
