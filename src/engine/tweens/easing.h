#pragma once

namespace darbi {

/// How a change is spread over its time. "In" starts slowly and "Out" ends slowly.
enum class Ease { Linear, InQuad, OutQuad, InOutQuad, InExpo, OutExpo };

/// How far a change has come when that share of its time has passed. Exactly 0 up to the start and 1 from the end on.
float Eased(Ease ease, float t);

}  // namespace darbi
