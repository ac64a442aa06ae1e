/*
 * Shows completed stunts as lines of text cloned from simpleText. AddNewSuntInfo either adds to
 * the front line or inserts a new one there, and Update moves, fades and removes lines. A line's
 * index in list decides its place, so inserting at the front pushes the older lines down.
 */
#include "gameplay/world/StuntInfoShow.h"

#include <algorithm>

#include "engine/core/FieldCodec.h"
#include "engine/core/Template.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/ui/RectTransform.h"

using namespace engine;

PR_REGISTER(StuntInfoShow) {
    type.Field("simpleText", &StuntInfoShow::simpleText);
}

void StuntInfoShow::Awake() { single = this; }

void StuntInfoShow::OnDestroy() { single.Release(this); }

void StuntInfoShow::AddNewSuntInfo(const std::string& sname, int score) {
    // Only the front line can merge, and only while its text object still exists; the same stunt
    // with another line above it gets a new line.
    if (!list.empty() && list.front().stuntName == sname && list.front().info) {
        StuntTextData& top = list.front();
        top.score += score;
        // Restores full opacity in case the line was already fading.
        top.info->set_color(Color(1, 1, 1, 1));
        top.info->set_text(top.Line());
        return;
    }
    Text* model = simpleText.get();
    // Without a model text the stunt is not listed.
    if (!model) return;
    Transform* from = model->transform();
    GameObject* copy = Instantiate(model->gameObject(), transform());
    copy->transform()->set_localPosition(from->localPosition());
    copy->transform()->set_localRotation(from->localRotation());
    copy->transform()->set_localScale(Vector3(1, 1, 1));
    copy->SetActive(true);
    StuntTextData line;
    line.info = copy->GetComponent<Text>();
    line.stuntName = sname;
    line.score = score;
    line.keepTime = 1;
    if (line.info) line.info->set_text(line.Line());
    list.insert(list.begin(), std::move(line));
}

void StuntInfoShow::Update() {
    const float dt = Time::deltaTime();
    // Each frame covers a share of the remaining distance: 0.2 of it at 0.02 s. The clamp stops a
    // frame longer than 0.1 s from overshooting.
    const float step = std::clamp(10.0f * dt, 0.0f, 1.0f);
    // The index advances only when a line is kept, because erasing moves the next line into slot
    // i.
    for (size_t i = 0; i < list.size();) {
        StuntTextData& line = list[i];
        Text* text = line.info.get();
        // The text object may have been destroyed elsewhere; its entry is dropped so that it takes
        // up no place.
        if (!text) {
            list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        if (auto* rect = text->GetComponent<RectTransform>())
            rect->set_anchoredPosition(Vector2::Lerp(rect->anchoredPosition(), Place(static_cast<int>(i)), step));
        line.keepTime -= dt;
        if (line.keepTime <= 0) {
            // Alpha falls by 1 per second, so an opaque line is gone about 1 s after its keepTime
            // runs out.
            const float alpha = text->color().a - dt;
            text->set_color(Color(1, 1, 1, alpha));
            if (alpha <= 0) {
                Destroy(text->gameObject());
                list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
                continue;
            }
        }
        ++i;
    }
}
