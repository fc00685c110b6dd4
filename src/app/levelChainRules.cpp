/*
 * Turns player data and table rows into the decisions a level's chain needs. The story, help and
 * reward lookups only read and answer null or nothing when there is no content, while saveWin and
 * grantLevelReward change the store. The step star is the one animated part and hands control back
 * through its callback.
 */
#include "app/levelChainRules.h"

#include "app/gameModel.h"
#include "app/userData/userData.h"
#include "engine/action/Actions.h"
#include "engine/anim/Armature.h"
#include "engine/scene/Handle.h"
#include "engine/scene/Node.h"

namespace levelChainRules {

const std::vector<storyLine>* storyOf(const userData& store, int bId, int moment) {
    // The bound comes from the storyMoments type itself, so the index below can't run past an
    // entry.
    if (moment < 0 || moment >= static_cast<int>(storyMoments{}.size())) return nullptr;
    auto it = store.tables.talkTip.find(bId);
    if (it == store.tables.talkTip.end()) return nullptr;
    const auto& lines = it->second[static_cast<std::size_t>(moment)];
    return lines.empty() ? nullptr : &lines;
}

nlohmann::json talkArgs(const std::vector<storyLine>& lines) {
    nlohmann::json out = nlohmann::json::array();
    for (const storyLine& l : lines) out.push_back({{"tipText", l.tipText}, {"propId", l.propId}});
    return {{"lines", out}};
}

std::optional<std::string> helpTextOf(const userData& store, const levelInfo& row) {
    if (!row.tipText) return std::nullopt;
    auto it = store.tables.tipWord.find(*row.tipText);
    if (it == store.tables.tipWord.end()) return std::nullopt;
    return it->second;
}

bool saveWin(userData& store, int level, int starCount, long long score) {
    if (level < 1 || level > LEVEL_MAX) return false;
    ::userInfo& rec = store.userInfo;
    // Read before the writes below, since a win with 0 stars or more replaces the -1.
    const bool first = rec.levelData[level] == -1;
    if (starCount > rec.levelData[level]) rec.levelData[level] = starCount;
    rec.levelLoseCount[level] = 0;
    if (score > rec.levelScore[level]) rec.levelScore[level] = score;
    // Only a value below -1 counts as locked here; an opened or already won level is left as it
    // is.
    if (level + 1 <= LEVEL_MAX && rec.levelData[level + 1] < -1) rec.levelData[level + 1] = -1;
    // The energy catch-up is the store's save; it stores the record in every energy state.
    store.updateUserEng();
    return first;
}

std::optional<levelReward> levelRewardOf(const userData& store, int level) {
    auto row = store.tables.levelReward.find(10000 + level);
    if (row == store.tables.levelReward.end()) return std::nullopt;
    levelReward r;
    r.propId = row->second.propId;
    r.args = nlohmann::json::object();
    if (const propInfo* info = store.getPropInfos(r.propId))
        r.args = {{"title", info->propName}, {"content", info->propDesc}, {"pic", info->propIcon + ".png"}};
    return r;
}

void grantLevelReward(userData& store, const levelReward& reward) {
    // Item 10001 maps to index 0 and 10007 to index 6; other ids set no flag.
    if (reward.propId >= 10001 && reward.propId <= 10007)
        store.userInfo.getItem[static_cast<std::size_t>(reward.propId - 10001)] = 1;
    store.giveWinProp(reward.propId, 1);
}

eng::Vec2 scenePositionOf(const eng::Node& node) {
    const eng::Node* parent = node.getParent();
    // A node's position is in its parent's space, so the parent converts it.
    return parent ? parent->convertToWorldSpace(node.getPosition()) : node.getPosition();
}

void flyStepStar(eng::Node& parent, eng::Vec2 from, eng::Vec2 to, std::function<void()> arrived) {
    constexpr int STAR_Z = 11;
    auto star = eng::anim::Armature::create("top_star");
    star->play("fly");
    star->setPosition(from);
    parent.addChild(star, STAR_Z);
    eng::anim::Armature* raw = star.get();
    // `arrived` may change the scene, so the parent is looked up again through this reference
    // afterwards.
    eng::NodeRef<eng::Node> host(&parent);
    // The actions die with the star, and the star with its parent.
    star->runAction(eng::Sequence::create(eng::MoveTo::create(1.0, to), eng::CallFunc::create([raw, host, to, arrived] {
        // The local copy keeps the callable alive for the length of its own call.
        auto keep = arrived;
        if (keep) keep();
        raw->removeFromParent();
        if (eng::Node* p = host.get()) gameModel::playEffect(*p, "top_star_end", "Animation1", to, STAR_Z);
    })));
}

}  // namespace levelChainRules
