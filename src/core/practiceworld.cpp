#include "core/practiceworld.h"

namespace kf {

TPracticeWorld practiceWorld;

}  // namespace kf
