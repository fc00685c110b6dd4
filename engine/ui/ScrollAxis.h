#pragma once

namespace eng::ui {

/// The motion of scrolled content along one axis, free of nodes so it can be tested alone.
///
/// The offset is the content's position and rests inside [low, high]. A drag moves it with
/// the finger, at half speed past either end when bouncing (clamped otherwise); releasing
/// flings it on with the finger's speed, slowing each tick; content past an end springs back.
/// With paging, release settles on a whole page instead.
class ScrollAxis {
public:
    static constexpr float MAX_FLING = 60.0f;     ///< design px per tick
    static constexpr float FRICTION = 0.95f;      ///< fling speed kept per tick
    static constexpr float STOP_SPEED = 0.2f;     ///< slower than this the fling stops
    static constexpr float SPRING = 0.25f;        ///< share of the way back per tick
    static constexpr float PAGE_FLICK = 5.0f;     ///< release speed that turns a page

    /// The resting range; the offset is moved inside it at once.
    void setRange(float low, float high);
    void setBounce(bool bounce) { m_bounce = bounce; }
    /// Paging: pages of `pageLength`, page k resting at offset high - k * pageLength.
    void setPaging(float pageLength) { m_page = pageLength; }

    /// Places the content without motion (clamped into range).
    void jumpTo(float offset);
    /// Settles on page k (paging), moving there over the next ticks.
    void scrollToPage(int page);

    void touchBegan();
    void touchMoved(float delta);
    void touchEnded();

    /// One tick of fling, spring or page settling.
    void tick();

    float offset() const { return m_offset; }
    float low() const { return m_low; }
    float high() const { return m_high; }
    bool isDragging() const { return m_dragging; }
    /// True while the content still moves by itself.
    bool isMoving() const;
    /// The page the content rests on or settles towards (paging).
    int page() const { return m_targetPage; }
    int pageCount() const;

private:
    int nearestPage(float offset) const;
    float pageOffset(int page) const { return m_high - page * m_page; }

    float m_low = 0, m_high = 0;
    float m_offset = 0;
    float m_speed = 0;
    float m_moveThisTick = 0;
    bool m_dragging = false;
    bool m_bounce = true;
    float m_page = 0;
    int m_targetPage = 0;
    int m_pageAtTouch = 0;
    bool m_settling = false;
};

}  // namespace eng::ui
