#pragma once
#include "engine/scene/ClippingNode.h"
#include "engine/scene/Node.h"
#include "engine/ui/LayoutDesc.h"
#include "engine/ui/ScrollAxis.h"

#include <functional>
#include <memory>

namespace eng::ui {

/// A window onto larger content, clipped to the window: the content lives in `container()`,
/// which drags with the finger, flings, and bounces back at the ends. The view's content size
/// is the window; its bottom-left corner is the origin. A touch that ends within TAP_SLOP of where it began is a
/// tap. It claims and swallows touches inside the window; buttons inside hand a touch over as
/// soon as it drags, so the content scrolls from anywhere.
class ScrollView : public Node {
public:
    static constexpr float TAP_SLOP = 10.0f;  ///< design pixels

    ScrollView();
    static std::shared_ptr<ScrollView> create(Size view, ScrollDirection direction = ScrollDirection::Vertical);

    /// The window size (same as the content size).
    void setContentSize(Size size) override;
    /// The size of the scrolled content; the container is placed so the content's top-left
    /// shows first.
    void setInnerSize(Size size);
    Size getInnerSize() const { return m_inner; }
    Node& container() { return *m_container; }
    void setDirection(ScrollDirection d) { m_direction = d; }
    ScrollDirection getDirection() const { return m_direction; }
    void setBounce(bool bounce);
    /// True when the content is larger than the window along a scrolling direction.
    bool canScroll() const;

    /// The container's position (x: 0 at the left edge, y: 0 when the bottom shows).
    Vec2 getContentOffset() const;
    /// Places the container, clamped into range, without motion.
    void setContentOffset(Vec2 offset);
    void jumpToTop();
    void jumpToBottom();
    bool isScrolling() const;

    /// Called with the tap point in container coordinates.
    void setOnTap(std::function<void(Vec2)> fn) { m_onTapFn = std::move(fn); }
    /// Called each tick the content moved.
    void setOnScroll(std::function<void()> fn) { m_onScroll = std::move(fn); }

    // ---- a touch handed over by a button inside ----
    void forwardedBegan(const Touch& touch);
    void forwardedMoved(const Touch& touch);
    void forwardedEnded(const Touch& touch);

protected:
    /// A tap inside the window, in container coordinates.
    virtual void tapped(Vec2 inContainer);
    virtual void ranges();
    /// After each tick's motion.
    virtual void stepped() {}
    bool isTouching() const { return m_touching; }
    ScrollAxis m_x, m_y;

private:
    bool began(const Touch& touch);
    void moved(const Touch& touch);
    void ended(const Touch& touch, bool cancelled);
    void step();
    void place();

    std::shared_ptr<ClippingNode> m_clip;
    std::shared_ptr<Node> m_window;  // the clip's stencil: the view's rectangle
    std::shared_ptr<Node> m_container;
    std::shared_ptr<TouchListener> m_listener;
    ScrollDirection m_direction = ScrollDirection::Vertical;
    Size m_inner;
    bool m_touching = false;
    bool m_tapPossible = false;
    std::function<void(Vec2)> m_onTapFn;
    std::function<void()> m_onScroll;
};

/// A vertical list of rows of one size, row 0 at the top. A tap reports the row under it.
class ListView : public ScrollView {
public:
    ListView();
    static std::shared_ptr<ListView> create(Size view);

    /// The size every row takes; the first row's content size when not set.
    void setRowSize(Size size);
    Size getRowSize() const { return m_rowSize; }
    /// Appends a row; it is placed with its bottom-left corner at its slot.
    void pushRow(const std::shared_ptr<Node>& row);
    void removeAllRows();
    std::size_t getRowCount() const { return m_rows.size(); }
    Node* getRow(std::size_t index) const;
    /// Called with the row index and row node when a row is tapped.
    void setOnRowTap(std::function<void(int, Node&)> fn) { m_onRowTap = std::move(fn); }
    /// The row under a container point, or -1.
    int rowAt(Vec2 inContainer) const;

protected:
    void tapped(Vec2 inContainer) override;

private:
    void layoutRows();

    std::vector<std::shared_ptr<Node>> m_rows;
    Size m_rowSize;
    bool m_rowSizeSet = false;
    std::function<void(int, Node&)> m_onRowTap;
};

/// Horizontal pages of the view's size that settle on a whole page after a drag.
class PageView : public ScrollView {
public:
    PageView();
    static std::shared_ptr<PageView> create(Size view);

    void addPage(const std::shared_ptr<Node>& page);
    void removeAllPages();
    std::size_t getPageCount() const { return m_pages.size(); }
    Node* getPage(std::size_t index) const;
    /// The page shown or settling; 0 for none.
    int getCurrentPage() const { return m_x.page(); }
    void scrollToPage(int page);
    /// Called with the new page when the view settles on another page.
    void setOnPageChanged(std::function<void(int)> fn) { m_onPageChanged = std::move(fn); }
    /// Called with the page and the point in that page's coordinates on a tap.
    void setOnPageTap(std::function<void(int, Vec2)> fn) { m_onPageTap = std::move(fn); }

protected:
    void tapped(Vec2 inContainer) override;
    void ranges() override;
    void stepped() override;

private:
    void layoutPages();

    std::vector<std::shared_ptr<Node>> m_pages;
    std::function<void(int)> m_onPageChanged;
    std::function<void(int, Vec2)> m_onPageTap;
    int m_reportedPage = 0;
};

}  // namespace eng::ui
