#pragma once
#include "app/layers/popupBase.h"
#include "app/popupFactory.h"

#include <memory>
#include <vector>

namespace eng::ui {
class ListView;
}
struct userInfo;

/// The replay list: the won levels that still lack stars, four to a row, so the player can
/// replay one for a better result; choosing one opens its ready popup. Opened only by the
/// star-reward popup's need-more button, on the hub at zOrder::FEATURE_DIALOG; owned by the hub.
class repeatChooseLayer : public popupBase {
public:
    struct entry {
        int levelNum = 0;
        int starNum = 0;
    };
    static constexpr int PER_ROW = 4;
    static constexpr float ROW_HEIGHT = 100;
    static constexpr float ENTRY_STEP = 105;
    static constexpr float ENTRY_SCALE = 0.9f;

    explicit repeatChooseLayer(MyApp& app);
    static std::shared_ptr<repeatChooseLayer> create(MyApp& app) { return std::make_shared<repeatChooseLayer>(app); }
    static std::shared_ptr<eng::Node> fromRequest(popupRequest& request);

    /// Won levels with fewer than 3 stars, ascending.
    static std::vector<entry> entriesOf(const ::userInfo& info);
    /// The stars still to win over the entries.
    static int starsToWin(const std::vector<entry>& entries);

    /// Chooses a level: curLevel, then its ready popup on the hub, and the list goes.
    void chooseLevel(int levelNum);
    void onClose();

    const std::vector<entry>& entries() const { return m_entries; }
    eng::ui::ListView* list() const { return m_list; }

private:
    void initItem();

    std::vector<entry> m_entries;
    eng::ui::ListView* m_list = nullptr;
    /// One layout owner per entry, so each entry's button and nodes stay its own.
    std::vector<std::unique_ptr<eng::ui::LayoutOwner>> m_items;
};
