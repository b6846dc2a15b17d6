#include "content/SaveNotice.h"

#include "content/UiBuild.h"
#include "platform/SaveStore.h"
#include "platform/ui/Text.h"

namespace ty {

void BuildSaveNotice(World& w, GameObject* startScreen) {
    const std::string notice = w.services().Get<KeyValueStore>().Notice();
    if (notice.empty()) return;
    // Under the start control, so it leaves with it on the first tap.
    ui::Label(w, "saveNotice", startScreen, notice, 40, ui::kGold, {0, -150}, {1000, 70});
}

} // namespace ty
