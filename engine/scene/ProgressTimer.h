#pragma once
#include <memory>

#include "engine/scene/Node.h"

namespace eng {

class Sprite;

enum class ProgressType { Radial, Bar };

/// Shows part of a sprite: a radial sweep (clockwise from 12 o'clock) or a bar growing from
/// `midpoint` along `barChangeRate` (1,0 horizontal, 0,1 vertical). Percentage 0..100.
class ProgressTimer : public Node {
public:
    explicit ProgressTimer(std::shared_ptr<Sprite> sprite = nullptr);
    static std::shared_ptr<ProgressTimer> create(std::shared_ptr<Sprite> sprite) {
        return std::make_shared<ProgressTimer>(std::move(sprite));
    }

    void setType(ProgressType t) { m_type = t; }
    ProgressType getType() const { return m_type; }
    /// 0..100; values outside are clamped.
    void setPercentage(float p);
    float getPercentage() const { return m_percentage; }
    /// Where the bar starts / the radial centre, as a fraction of the content size.
    void setMidpoint(Vec2 m) { m_midpoint = m; }
    Vec2 getMidpoint() const { return m_midpoint; }
    void setBarChangeRate(Vec2 r) { m_rate = r; }
    Vec2 getBarChangeRate() const { return m_rate; }
    /// Radial only: sweep counter-clockwise.
    void setReverseDirection(bool r) { m_reverse = r; }
    bool isReverseDirection() const { return m_reverse; }
    void setSprite(std::shared_ptr<Sprite> sprite);
    const Sprite* getSprite() const { return m_sprite.get(); }

    void draw(DrawVisitor& visitor, const DrawState& state) const override;

private:
    std::shared_ptr<Sprite> m_sprite;
    ProgressType m_type = ProgressType::Radial;
    float m_percentage = 0;
    Vec2 m_midpoint{0.5f, 0.5f};
    Vec2 m_rate{1, 1};
    bool m_reverse = false;
};

}  // namespace eng
