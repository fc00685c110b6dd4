#pragma once
#include <string>

#include "engine/scene/Node.h"

namespace eng {

/// A particle effect by name (its effect file). Headless it draws nothing, but it keeps time:
/// an effect with a finite duration stops after it and, with auto-remove, removes itself.
class ParticleNode : public Node {
public:
    explicit ParticleNode(std::string name = {});
    static std::shared_ptr<ParticleNode> create(const std::string& name) {
        return std::make_shared<ParticleNode>(name);
    }

    const std::string& getEffectName() const { return m_name; }
    /// Emission time in seconds; < 0 emits until stopped (the default).
    void setDuration(double seconds) { m_duration = seconds; }
    double getDuration() const { return m_duration; }
    void setAutoRemoveOnFinish(bool on) { m_autoRemove = on; }
    bool isAutoRemoveOnFinish() const { return m_autoRemove; }
    bool isActive() const { return m_active; }
    /// Seconds since the effect (re)started.
    double getElapsed() const { return m_elapsed; }
    void stopSystem();
    void resetSystem();

    void onEnter() override;
    void draw(DrawVisitor& visitor, const DrawState& state) const override;

private:
    std::string m_name;
    double m_duration = -1;
    double m_elapsed = 0;
    bool m_active = true;
    bool m_autoRemove = false;
};

}  // namespace eng
