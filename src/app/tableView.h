#pragma once
#include "engine/base/Math.h"
#include "engine/scene/Scene.h"

#include <functional>
#include <memory>
#include <vector>

/// A vertical list with drag and fling. Cells 1 to getNumber stack upward from the bottom of
/// its `container`; only cells whose lower edge lies in the view exist as nodes. A plain
/// object held by its creator, which adds `bgLayer` to the screen; once the creator drops it, the
/// layer stops reacting. Only the older tower map creates one.
class tableView : public std::enable_shared_from_this<tableView> {
public:
    using heightFn = std::function<float(tableView& view, int i)>;
    using cellFn = std::function<eng::NodePtr(tableView& view, int i)>;
    using numberFn = std::function<int(tableView& view)>;

    /// Fastest fling, design pixels per frame, and how much it slows each frame.
    static constexpr float SPEED_MAX = 50.0f;
    static constexpr float SPEED_DROP = 0.5f;

    static std::shared_ptr<tableView> create(eng::Size size, heightFn getHeight, cellFn getCell,
                                             numberFn getNumber);

    /// Sets the offset without clamping and shows the cells for it.
    void setOffY(float y);
    int getTag() const { return tag; }
    void setTag(int t) { tag = t; }

    /// Lays the cells out again from the callbacks (number and heights).
    void initData();
    /// Shows the cells whose lower edge is in the view and drops the others.
    void reloadData();
    /// One frame of the fling (run by the list's own update on `bgLayer`).
    void update(double dt);

    struct cellRecord {
        float height = 0;
        float y = 0;  ///< lower edge in the container
        bool show = false;
        eng::NodePtr node;
    };

    eng::Size size;
    std::shared_ptr<eng::ColorLayer> bgLayer;
    std::shared_ptr<eng::Layer> container;
    std::vector<cellRecord> cell;  ///< cell i at index i - 1
    float offy = 0;
    float offyMin = 0;
    float speed = 0;
    bool touch = false;
    bool autoScroll = false;  ///< the fling phase after a release
    float perOffy = 0;
    eng::Vec2 perPos;
    int tag = 0;

    tableView(eng::Size size, heightFn getHeight, cellFn getCell, numberFn getNumber);

private:
    void build();
    bool onBegan(const eng::Touch& t);
    void onMoved(const eng::Touch& t);
    void onEnded(const eng::Touch& t);

    heightFn m_getHeight;
    cellFn m_getCell;
    numberFn m_getNumber;
};
