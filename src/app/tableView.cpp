/*
 * Scrolls a vertical stack of cells by one number, `offy`, creating nodes as cells enter the view
 * and dropping them as they leave. Building wires the touch and frame callbacks, lays the cells
 * out, then shows them. Drags change `offy` directly; after a release, update turns the last
 * movement into a fling. Both finish in reloadData, which moves the container.
 */
#include "app/tableView.h"

#include <algorithm>

tableView::tableView(eng::Size viewSize, heightFn getHeight, cellFn getCell, numberFn getNumber)
    : size(viewSize),
      m_getHeight(std::move(getHeight)),
      m_getCell(std::move(getCell)),
      m_getNumber(std::move(getNumber)) {}

std::shared_ptr<tableView> tableView::create(eng::Size size, heightFn getHeight, cellFn getCell,
                                             numberFn getNumber) {
    auto view = std::make_shared<tableView>(size, std::move(getHeight), std::move(getCell),
                                            std::move(getNumber));
    // Kept out of the constructor because shared_from_this works only once make_shared owns the
    // object. The caller's functions already run in here, before it has the returned pointer.
    view->build();
    return view;
}

void tableView::build() {
    bgLayer = eng::ColorLayer::create({0, 0, 0, 0}, size);
    container = eng::Layer::create();
    container->setContentSize(size);
    bgLayer->addChild(container);

    // The layer's callbacks see the list through a weak handle: once its owner drops the list,
    // the layer on screen stays as it is and nothing runs for it.
    std::weak_ptr<tableView> weak = shared_from_this();

    auto l = std::make_shared<eng::TouchListener>();
    l->onBegan = [weak](const eng::Touch& t) {
        auto v = weak.lock();
        return v && v->onBegan(t);
    };
    l->onMoved = [weak](const eng::Touch& t) {
        if (auto v = weak.lock()) v->onMoved(t);
    };
    l->onEnded = [weak](const eng::Touch& t) {
        if (auto v = weak.lock()) v->onEnded(t);
    };
    // A cancelled touch must clear `touch` too, or update would go on holding the speed at zero.
    l->onCancelled = l->onEnded;
    container->addTouchListener(std::move(l));
    bgLayer->scheduleUpdate([weak](double dt) {
        if (auto v = weak.lock()) v->update(dt);
    });

    initData();
    reloadData();
}

void tableView::initData() {
    for (auto& c : cell) {
        if (c.node) c.node->removeFromParent();
    }
    cell.clear();
    const int n = m_getNumber ? m_getNumber(*this) : 0;
    float y = 0;
    for (int i = 1; i <= n; ++i) {
        cellRecord c;
        c.height = m_getHeight ? m_getHeight(*this, i) : 0;
        c.y = y;
        y += c.height;
        cell.push_back(std::move(c));
    }
    // The lowest offset, where the last cell's upper edge meets the top of the view: ten cells of
    // 100 in a view of 300 give -700.
    offyMin = cell.empty() ? 0 : -(cell.back().y + cell.back().height) + size.height;
}

void tableView::reloadData() {
    for (std::size_t k = 0; k < cell.size(); ++k) {
        auto& c = cell[k];
        const float lower = c.y + offy;
        const bool inView = lower >= 0 && lower < size.height;
        if (inView && !c.show) {
            // The callback gets the 1-based number and runs again on each re-entry, because the
            // node handle is dropped when the cell leaves.
            if (!c.node && m_getCell) c.node = m_getCell(*this, static_cast<int>(k) + 1);
            if (c.node) {
                c.node->setPosition(0, c.y);
                container->addChild(c.node);
            }
            c.show = true;
        } else if (!inView && c.show) {
            if (c.node) c.node->removeFromParent();
            c.node.reset();
            c.show = false;
        }
    }
    container->setPosition(0, offy);
}

void tableView::setOffY(float y) {
    offy = y;
    reloadData();
}

bool tableView::onBegan(const eng::Touch& t) {
    perPos = container->convertToNodeSpace(t.location);
    perOffy = offy;
    touch = true;
    autoScroll = false;
    speed = 0;
    return true;
}

void tableView::onMoved(const eng::Touch& t) {
    const eng::Vec2 p = container->convertToNodeSpace(t.location);
    // `perPos` can stay fixed because reloadData moves the container along with the finger: a 15
    // pixel move reads as 15 once, then as 0.
    offy += p.y - perPos.y;
    offy = std::min(offy, 0.0f);
    offy = std::max(offy, offyMin);
    reloadData();
}

void tableView::onEnded(const eng::Touch&) { touch = false; }

void tableView::update(double dt) {
    if (touch) {
        speed = 0;
        perOffy = offy;
    } else if (!autoScroll) {
        // Scales the movement since the last touched frame to a 0.016 s step: 12 pixels in 0.032 s
        // give speed 6, which then covers 39 pixels in 12 frames unless an end stops it.
        const float measured = dt > 0 ? static_cast<float>((offy - perOffy) * 0.016 / dt) : 0.0f;
        speed = std::clamp(measured, -SPEED_MAX, SPEED_MAX);
        autoScroll = true;
    }
    offy += speed;
    if (speed > 0) {
        if (offy > 0) {
            offy = 0;
            speed = 0;
        }
        speed = std::max(0.0f, speed - SPEED_DROP);
        reloadData();
    } else if (speed < 0) {
        if (offy < offyMin) {
            offy = offyMin;
            speed = 0;
        }
        speed = std::min(0.0f, speed + SPEED_DROP);
        reloadData();
    }
}
