/*
 * Shows one picture from the list at start and stores the index for the next load, so the turn
 * carries on between sessions.
 */
#include "gameplay/world/StuntImageLoader.h"

#include "engine/core/FieldCodec.h"
#include "engine/core/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/Image.h"

using namespace engine;

PR_REGISTER(StuntImageLoader) {
    type.Field("list", &StuntImageLoader::list);
    type.Field("nowStuntShow", &StuntImageLoader::nowStuntShow);
}

void StuntImageLoader::Start() {
    int i = PlayerPrefs::GetInt(kIndexKey, 0);
    if (i < 0 || i >= kPictures) {
        Log::WarningF("{} {} is outside 0 to {}: the pictures start again from 0", kIndexKey, i, kPictures - 1);
        // Falling back to 0 also keeps the index below from being negative.
        i = 0;
    }
    if (static_cast<int>(list.size()) < kPictures)
        Log::WarningF("StuntImageLoader has {} of its {} pictures", list.size(), kPictures);
    nowStuntShow = i;
    // The modulo keeps a short list usable: with 5 pictures, index 6 shows picture 1.
    if (!list.empty())
        if (auto* image = GetComponent<Image>()) image->set_sprite(list[static_cast<size_t>(i) % list.size()]);
    // Index 7 is followed by 0.
    PlayerPrefs::SetInt(kIndexKey, i + 1 <= kPictures - 1 ? i + 1 : 0);
}
