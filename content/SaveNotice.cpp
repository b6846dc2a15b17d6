#include "content/SaveNotice.h"

#include "content/UiBuild.h"
#include "platform/Component.h"
#include "platform/Object.h"
#include "platform/SaveStore.h"
#include "platform/ui/Text.h"

namespace ty {

namespace {

// Hides the notice for the rest of the scene once the start control has gone.
class LeavesWith : public Component {
  public:
    Ref<GameObject> start;
    void LateUpdate() override {
        GameObject* s = start.get();
        if (!s || !s->activeInHierarchy()) gameObject()->SetActive(false);
    }
};

} // namespace

void BuildSaveNotice(World& w, GameObject* startScreen) {
    const std::string notice = w.services().Get<KeyValueStore>().Notice();
    if (notice.empty()) return;
    // Beside the start control rather than under it, so its pulse does not stretch the line;
    // just clear of the pulse's top.
    GameObject* canvas = startScreen->transform()->parent()->gameObject();
    GameObject* line = ui::Rect(w, "saveNotice", canvas, {0.5f, 0.0f}, {0, 330}, {1000, 64});
    ui::Label(w, "saveNoticeText", line, notice, 36, ui::kWhite, {}, {1000, 64});
    line->AddComponent<LeavesWith>()->start = startScreen;
}

} // namespace ty
