/*
 * Two split amounts are equal when both texts match exactly.
 */
#include "game/ui/ShortScaleData.h"

namespace ty {

bool ShortScaleData::operator==(const ShortScaleData& other) const = default;

} // namespace ty
