/*
 * Scrolls a container of content behind a clipped window, with a list of rows and a row of pages
 * built on top. Touches arrive from the view's own listener or from a button inside, and both feed
 * the same two axes. A scheduled step advances the axes, and place() copies their offsets to the
 * container. A change of window or inner size must go through ranges(), which resets the axis
 * limits. The list and page views lay out their children, resize the inner area and then restore
 * the scroll position.
 */
#include "engine/ui/ScrollView.h"

#include <algorithm>
#include <cmath>

namespace eng::ui {

ScrollView::ScrollView() {
    m_window = Node::create();
    m_clip = ClippingNode::create(m_window);
    Node::addChild(m_clip);
    m_container = Node::create();
    // With the anchor at the corner, the container's position is the content's bottom-left corner,
    // which the offsets in ranges() rely on.
    m_container->setAnchorPoint({0, 0});
    m_clip->addChild(m_container);
    m_listener = std::make_shared<TouchListener>();
    m_listener->swallow = true;
    m_listener->onBegan = [this](const Touch& t) { return began(t); };
    m_listener->onMoved = [this](const Touch& t) { moved(t); };
    m_listener->onEnded = [this](const Touch& t) { ended(t, false); };
    m_listener->onCancelled = [this](const Touch& t) { ended(t, true); };
    addTouchListener(m_listener);
    schedule("ui.scroll", [this](double) { step(); });
}

std::shared_ptr<ScrollView> ScrollView::create(Size view, ScrollDirection direction) {
    auto v = std::make_shared<ScrollView>();
    v->setDirection(direction);
    v->setContentSize(view);
    v->setInnerSize(view);
    return v;
}

void ScrollView::setContentSize(Size size) {
    Node::setContentSize(size);
    // The window node is the clip's stencil, so it must follow the view's size.
    if (m_window) m_window->setContentSize(size);
    ranges();
}

void ScrollView::setInnerSize(Size size) {
    m_inner = size;
    m_container->setContentSize(size);
    ranges();
    // Callers that want to keep their place must save the offset before this call and set it again
    // afterwards.
    jumpToTop();
}

void ScrollView::setBounce(bool bounce) {
    m_x.setBounce(bounce);
    m_y.setBounce(bounce);
}

void ScrollView::ranges() {
    Size view = getContentSize();
    // x: 0 shows the left edge; y: view - inner shows the top.
    m_x.setRange(std::min(0.0f, view.width - m_inner.width), 0.0f);
    // A view 400 high with content 1000 high gives low -600 (top shown) and high 0 (bottom shown).
    // Content only 300 high gives 100 for both, which pins it to the top of the window.
    float low = view.height - m_inner.height;
    m_y.setRange(low, std::max(low, 0.0f));
    place();
}

bool ScrollView::canScroll() const {
    bool h = m_direction != ScrollDirection::Vertical && m_x.low() < m_x.high();
    bool v = m_direction != ScrollDirection::Horizontal && m_y.low() < m_y.high();
    return h || v;
}

Vec2 ScrollView::getContentOffset() const { return {m_x.offset(), m_y.offset()}; }

// Also ends a fling or page settling, because jumpTo() clears both.
void ScrollView::setContentOffset(Vec2 offset) {
    m_x.jumpTo(offset.x);
    m_y.jumpTo(offset.y);
    place();
}

// On y the low end is the top, on x the high end is the left edge.
void ScrollView::jumpToTop() { setContentOffset({m_x.high(), m_y.low()}); }
void ScrollView::jumpToBottom() { setContentOffset({m_x.high(), m_y.high()}); }

bool ScrollView::isScrolling() const { return m_touching || m_x.isMoving() || m_y.isMoving(); }

void ScrollView::place() { m_container->setPosition(m_x.offset(), m_y.offset()); }

void ScrollView::step() {
    Vec2 before = m_container->getPosition();
    m_x.tick();
    m_y.tick();
    place();
    if (m_onScroll && !(m_container->getPosition() == before)) {
        // Runs a copy so that the callback may replace itself through setOnScroll() while it runs.
        auto fn = m_onScroll;
        fn();
    }
    stepped();
}

bool ScrollView::began(const Touch& touch) {
    // One touch at a time: a second finger is refused, and so is any touch while a button is
    // forwarding one.
    if (m_touching || !hitTest(touch.location)) return false;
    forwardedBegan(touch);
    return true;
}

void ScrollView::moved(const Touch& touch) { forwardedMoved(touch); }

void ScrollView::ended(const Touch& touch, bool cancelled) {
    if (!m_touching) return;
    // The distance alone is not enough: m_tapPossible is also false when the finger strayed and
    // came back, or when the touch stopped moving content.
    bool tap = !cancelled && m_tapPossible && touch.location.distance(touch.startLocation) <= TAP_SLOP;
    forwardedEnded(touch);
    if (tap) {
        // A tap handler may drop the last reference to this view, so one is held until tapped()
        // returns.
        auto keep = shared_from_this();
        tapped(m_container->convertToNodeSpace(touch.location));
    }
}

void ScrollView::forwardedBegan(const Touch&) {
    // A touch that stops a moving list is not a tap on what lies under it.
    m_tapPossible = !isScrolling();
    // Must come after the isScrolling() check, which counts a held touch as scrolling;
    // touchBegan() then clears the speed that would reveal a fling.
    m_touching = true;
    m_x.touchBegan();
    m_y.touchBegan();
}

void ScrollView::forwardedMoved(const Touch& touch) {
    if (!m_touching) return;
    if (touch.location.distance(touch.startLocation) > TAP_SLOP) m_tapPossible = false;
    // Both points are converted to the view's space first, so the content stays under the finger
    // when the view is scaled: at scale 0.5, 10 pixels of travel move it by 20.
    Vec2 delta = convertToNodeSpace(touch.location) - convertToNodeSpace(touch.previousLocation);
    if (m_direction != ScrollDirection::Vertical) m_x.touchMoved(delta.x);
    if (m_direction != ScrollDirection::Horizontal) m_y.touchMoved(delta.y);
    place();
}

// Raises no tap; only ended(), for the view's own touches, does that.
void ScrollView::forwardedEnded(const Touch&) {
    if (!m_touching) return;
    m_touching = false;
    m_x.touchEnded();
    m_y.touchEnded();
}

void ScrollView::tapped(Vec2 inContainer) {
    if (m_onTapFn) {
        auto fn = m_onTapFn;
        fn(inContainer);
    }
}

// ---- ListView ----

ListView::ListView() { setDirection(ScrollDirection::Vertical); }

std::shared_ptr<ListView> ListView::create(Size view) {
    auto v = std::make_shared<ListView>();
    v->setContentSize(view);
    v->setInnerSize(view);
    return v;
}

void ListView::setRowSize(Size size) {
    m_rowSize = size;
    m_rowSizeSet = true;
    layoutRows();
}

void ListView::pushRow(const std::shared_ptr<Node>& row) {
    // Without setRowSize() the first row decides the size for all; after removeAllRows() the next
    // first row decides again.
    if (!m_rowSizeSet && m_rows.empty()) m_rowSize = row->getContentSize();
    m_rows.push_back(row);
    container().addChild(row);
    layoutRows();
}

void ListView::removeAllRows() {
    for (auto& r : m_rows) container().removeChild(r.get());
    m_rows.clear();
    layoutRows();
}

Node* ListView::getRow(std::size_t index) const { return index < m_rows.size() ? m_rows[index].get() : nullptr; }

void ListView::layoutRows() {
    float height = m_rowSize.height * static_cast<float>(m_rows.size());
    Vec2 keep = getContentOffset();
    // Saved before setInnerSize(), which jumps to the top. In a window 100 high, three rows of 50
    // give low -50; at offset -30 that is 20 from the top. A fourth row makes low -100, and the
    // offset becomes -80.
    float fromTop = m_y.offset() - m_y.low();
    setInnerSize({std::max(getContentSize().width, m_rowSize.width), height});
    for (std::size_t i = 0; i < m_rows.size(); ++i) {
        Node& row = *m_rows[i];
        // Rows stand with their bottom-left corner on their slot, whatever their anchor.
        Vec2 a = row.getAnchorPointInPoints();
        // The anchor in points ignores the row's scale, so it is scaled here before being added to
        // the slot's corner.
        Vec2 scaled{a.x * row.getScaleX(), a.y * row.getScaleY()};
        row.setPosition(scaled.x, height - m_rowSize.height * static_cast<float>(i + 1) + scaled.y);
    }
    // Growing the list keeps the rows in view where they were.
    setContentOffset({keep.x, m_y.low() + fromTop});
}

int ListView::rowAt(Vec2 p) const {
    // The height check also guards the division below. An empty list has height 0 and so gives -1
    // for every point.
    if (m_rowSize.height <= 0 || p.x < 0 || p.x > std::max(m_rowSize.width, getContentSize().width)) return -1;
    float height = m_rowSize.height * static_cast<float>(m_rows.size());
    if (p.y < 0 || p.y >= height) return -1;
    return static_cast<int>((height - p.y) / m_rowSize.height);
}

void ListView::tapped(Vec2 inContainer) {
    ScrollView::tapped(inContainer);
    int row = rowAt(inContainer);
    if (row < 0 || !m_onRowTap) return;
    auto fn = m_onRowTap;
    // Shares ownership of the row, so the handler may empty the list and still use the node it was
    // given.
    auto node = m_rows[row];
    fn(row, *node);
}

// ---- PageView ----

PageView::PageView() { setDirection(ScrollDirection::Horizontal); }

std::shared_ptr<PageView> PageView::create(Size view) {
    auto v = std::make_shared<PageView>();
    v->setContentSize(view);
    v->setInnerSize(view);
    return v;
}

void PageView::ranges() {
    // Set before the base call, because setRange() limits the target page by a count that depends
    // on the page length.
    m_x.setPaging(getContentSize().width);
    ScrollView::ranges();
}

void PageView::stepped() {
    // Reports only at rest and only a different page, so a drag that returns to the same page is
    // silent.
    if (isTouching() || m_x.isMoving() || m_x.page() == m_reportedPage) return;
    m_reportedPage = m_x.page();
    if (m_onPageChanged) {
        auto fn = m_onPageChanged;
        fn(m_reportedPage);
    }
}

void PageView::addPage(const std::shared_ptr<Node>& page) {
    m_pages.push_back(page);
    container().addChild(page);
    layoutPages();
}

void PageView::removeAllPages() {
    for (auto& p : m_pages) container().removeChild(p.get());
    m_pages.clear();
    layoutPages();
    // Page 0 counts as already reported, so emptying the view causes no page-changed call.
    m_reportedPage = 0;
}

Node* PageView::getPage(std::size_t index) const { return index < m_pages.size() ? m_pages[index].get() : nullptr; }

void PageView::layoutPages() {
    Size view = getContentSize();
    // Read before setInnerSize(), whose jump to the start resets the axis to page 0.
    int current = m_x.page();
    for (std::size_t i = 0; i < m_pages.size(); ++i) {
        Node& page = *m_pages[i];
        page.setContentSize(view);
        Vec2 a = page.getAnchorPointInPoints();
        page.setPosition(view.width * static_cast<float>(i) + a.x, a.y);
    }
    setInnerSize({view.width * static_cast<float>(std::max<std::size_t>(1, m_pages.size())), view.height});
    int last = std::max(0, static_cast<int>(m_pages.size()) - 1);
    // With pages 320 wide, page 2 goes back to offset -640; a page that no longer exists falls
    // back to the last one.
    setContentOffset({-view.width * static_cast<float>(std::clamp(current, 0, last)), 0});
}

// The axis clamps the page number; the page-changed callback follows from stepped() once the
// motion ends.
void PageView::scrollToPage(int page) { m_x.scrollToPage(page); }

void PageView::tapped(Vec2 inContainer) {
    ScrollView::tapped(inContainer);
    float w = getContentSize().width;
    if (w <= 0 || m_pages.empty() || !m_onPageTap) return;
    // With pages 320 wide, x = 700 is page 2 at x = 60. Rounding down keeps a point left of the
    // first page negative, where a plain cast would give page 0.
    int page = static_cast<int>(std::floor(inContainer.x / w));
    if (page < 0 || page >= static_cast<int>(m_pages.size())) return;
    auto fn = m_onPageTap;
    fn(page, {inContainer.x - w * static_cast<float>(page), inContainer.y});
}

}  // namespace eng::ui
