#pragma once
// A tab button with a selected marker and a red notification point. Composites mark their
// current tab with it, WidgetButton marks the button of the screen on top, the top bar lights
// the point when something waits.
//
//   tab->SetChoosed(true);   // marker on; the red point's image (and, with ishide, the own
//                            // image) hidden while chosen
//   tab->SetLight(true);     // the red point's object on
//
// The red point therefore has two switches: its object (SetResPoint / SetLight) and its image
// (off while chosen). A point lit while its button is chosen shows up once it is unchosen.
#include "engine/core/GameObject.h"
#include "engine/core/MonoBehaviour.h"

namespace engine {
class Button;
class Graphic;
class Image;
}  // namespace engine

class ThreeStateButton : public engine::MonoBehaviour {
    PR_TYPE(ThreeStateButton, engine::MonoBehaviour)
public:
    engine::Handle<engine::Button> _button;  // others add their click handlers to it
    engine::Handle<engine::Image> redPoint;
    engine::Handle<engine::GameObject> selectedObj;
    bool choosed = false;
    bool ishide = false;  // hide the button's own image while chosen

    void SetChoosed(bool setChoosed);
    void SetResPoint(bool setEnable);
    // Touches the red point's object only when its state differs; without a red point it logs
    // a warning and does nothing.
    void SetLight(bool isLight);

    // Authoring aid: the button on this object, the image of the child "RedPoint" and the child
    // "SelectedImage".
    void Reset();

private:
    engine::Graphic* OwnImage() const;
};
