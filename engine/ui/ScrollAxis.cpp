/*
 * Moves one scroll offset in one of three ways: held by the finger, settling on a page, or
 * coasting and springing back. Touch calls shift the offset and choose what follows release;
 * tick() carries out the later motion, so a fling or page turn needs it to run repeatedly. Offsets
 * fall as page numbers rise.
 */
#include "engine/ui/ScrollAxis.h"

#include <algorithm>
#include <cmath>

namespace eng::ui {

void ScrollAxis::setRange(float low, float high) {
    m_low = std::min(low, high);
    m_high = std::max(low, high);
    // A held offset is left alone so the content does not jump under the finger.
    if (!m_dragging) m_offset = std::clamp(m_offset, m_low, m_high);
    m_targetPage = std::clamp(m_targetPage, 0, std::max(0, pageCount() - 1));
}

int ScrollAxis::pageCount() const {
    if (m_page <= 0) return 1;
    // Rounding absorbs float error: a range of 640 with pages of 320 gives 1 + 2 = 3 pages.
    return 1 + static_cast<int>(std::lround((m_high - m_low) / m_page));
}

void ScrollAxis::jumpTo(float offset) {
    m_offset = std::clamp(offset, m_low, m_high);
    m_speed = 0;
    m_settling = false;
    if (m_page > 0) m_targetPage = nearestPage(m_offset);
}

void ScrollAxis::scrollToPage(int page) {
    if (m_page <= 0) return;
    m_targetPage = std::clamp(page, 0, pageCount() - 1);
    m_speed = 0;
    m_settling = true;
}

int ScrollAxis::nearestPage(float offset) const {
    // Divides by m_page, so callers check that it is above 0 first.
    int p = static_cast<int>(std::lround((m_high - offset) / m_page));
    return std::clamp(p, 0, pageCount() - 1);
}

void ScrollAxis::touchBegan() {
    m_dragging = true;
    m_speed = 0;
    m_moveThisTick = 0;
    m_settling = false;
    // Takes the target, not the page nearest the offset, so a second flick during settling goes
    // one page further.
    m_pageAtTouch = m_targetPage;
}

void ScrollAxis::touchMoved(float delta) {
    if (!m_dragging) return;
    m_moveThisTick += delta;
    float wanted = m_offset + delta;
    if (!m_bounce) {
        m_offset = std::clamp(wanted, m_low, m_high);
        return;
    }
    // The part of the move inside the range counts in full, the part beyond an end at half.
    float inside = std::clamp(wanted, std::min(m_offset, m_low), std::max(m_offset, m_high));
    // With high at 0, a move of 10 from offset 0 gives 5, and another 10 gives 10: the ground
    // already past the end is not halved again. Moving back counts in full.
    m_offset = inside + (wanted - inside) * 0.5f;
}

void ScrollAxis::touchEnded() {
    if (!m_dragging) return;
    m_dragging = false;
    if (m_page > 0) {
        // A quick flick turns one page from where the touch began; a slow drag settles on the
        // nearest page.
        int target = nearestPage(m_offset);
        // Negative speed leads to higher pages. A long drag that already reached a further page
        // keeps it.
        if (m_speed < -PAGE_FLICK) target = std::max(target, m_pageAtTouch + 1);
        if (m_speed > PAGE_FLICK) target = std::min(target, m_pageAtTouch - 1);
        m_targetPage = std::clamp(target, 0, pageCount() - 1);
        m_speed = 0;
        m_settling = true;
        return;
    }
    m_speed = std::clamp(m_speed, -MAX_FLING, MAX_FLING);
}

bool ScrollAxis::isMoving() const {
    if (m_dragging) return false;
    if (m_settling) return true;
    return m_speed != 0 || m_offset > m_high || m_offset < m_low;
}

void ScrollAxis::tick() {
    if (m_dragging) {
        // Speed follows the finger, smoothed over the last ticks.
        m_speed = 0.5f * m_speed + 0.5f * m_moveThisTick;
        // A finger held still adds 0, so the speed halves each tick and a pause before release
        // loses the fling.
        m_moveThisTick = 0;
        return;
    }
    if (m_settling) {
        float target = pageOffset(m_targetPage);
        float gap = target - m_offset;
        // Closing a quarter of the gap per tick (100, 75, 56.25) only creeps closer, hence the
        // snap.
        if (std::fabs(gap) < 0.5f) {
            m_offset = target;
            m_settling = false;
        } else {
            m_offset += gap * SPRING;
        }
        return;
    }
    if (m_offset > m_high || m_offset < m_low) {
        float target = m_offset > m_high ? m_high : m_low;
        // Moving outwards: brake hard first, then spring back.
        bool outwards = (m_offset > m_high && m_speed > 0) || (m_offset < m_low && m_speed < 0);
        if (outwards) {
            m_offset += m_speed;
            m_speed *= 0.5f;
            if (std::fabs(m_speed) < 1.0f) m_speed = 0;
            return;
        }
        m_speed = 0;
        float gap = target - m_offset;
        if (std::fabs(gap) < 0.5f) m_offset = target;
        else m_offset += gap * SPRING;
        return;
    }
    if (m_speed == 0) return;
    m_offset += m_speed;
    m_speed *= FRICTION;
    if (std::fabs(m_speed) < STOP_SPEED) m_speed = 0;
    // With bounce the offset may pass the end here; the out-of-range branch takes over on the next
    // tick.
    if (!m_bounce && (m_offset > m_high || m_offset < m_low)) {
        m_offset = std::clamp(m_offset, m_low, m_high);
        m_speed = 0;
    }
}

}  // namespace eng::ui
