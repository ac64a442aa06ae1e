#pragma once
// Base of every server answer: the code ("0000" on success) and the message. A successful answer
// is explained once before its caller sees it: the flag is set and absent lists are repaired.
#include <string>

namespace PromotSystem {

struct PromotResponseBodyBaseMessage {
    static constexpr const char* kTypeName = "PromotResponseBodyBaseMessage";
    std::string code;
    std::string msg;

    virtual ~PromotResponseBodyBaseMessage() = default;

    template <class V>
    void Fields(V&& v) {
        v("code", code);
        v("msg", msg);
    }

    bool ExplainedValueFlag() const { return explainedValueFlag_; }
    virtual std::string ToString() const { return ResponeState(); }
    virtual void CheckAndFixNullError() {}
    virtual void ExplainValues() {
        explainedValueFlag_ = true;
        CheckAndFixNullError();
    }
    std::string ResponeState() const { return "{" + code + "," + msg + "}"; }

private:
    bool explainedValueFlag_ = false;
};

}  // namespace PromotSystem
