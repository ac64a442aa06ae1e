#pragma once
// Paying coins for a garage item (a paint or a wheel), shared by the item buttons. An item owned
// already is never charged (a dialog answered twice, or a covered control reached): a warning
// says so. Too few coins open the not-enough dialog `notEnoughCash` on `owner`, whose yes answer
// is "GoShop" and whose no answer is `noFunction` ("" for none). Returns true when the price was
// taken; the caller then unlocks the item.
//
//   if (PayCoinsForItem(gameObject(), *_data, kNotEnoughCash)) Unlocked();
#include <string>

#include "engine/core/GameObject.h"
#include "framework/data/GDEItemData.h"

bool PayCoinsForItem(engine::GameObject* owner, GDEItemData& item, const std::string& notEnoughCash,
                     const std::string& noFunction = "");
