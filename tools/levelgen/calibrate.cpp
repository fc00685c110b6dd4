#include "calibrate.h"

#include <cstdio>

namespace levelgen {

int calibrate(const std::string&, std::uint64_t, const CalibrateOptions&) {
    std::fprintf(stderr, "levelgen: calibration is not built yet\n");
    return 1;
}

}  // namespace levelgen
