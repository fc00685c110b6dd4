#pragma once
#include "app/layers/popupBase.h"

#include <memory>

/// The rank-swap card to share: the fields of the rank-swap notice, captured like shareLayer's
/// result card into "shareBg.jpg"; then `closed` runs and the card goes. Nothing opens it yet.
class share2Layer : public popupBase {
public:
    share2Layer(MyApp& app, long long score1, long long score2, int rank1, int rank2, int sign1, int sign2);
    static std::shared_ptr<share2Layer> create(MyApp& app, long long score1, long long score2, int rank1, int rank2,
                                               int sign1, int sign2) {
        return std::make_shared<share2Layer>(app, score1, score2, rank1, rank2, sign1, sign2);
    }
};
