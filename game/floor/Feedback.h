#pragma once
// Feedback on a handover: a sound effect and a vibration (both skipped when their managers are
// missing). Every item handover plays "Drop"; money collected "Get_Money"; money paid "Cost_Money".
#include <string_view>

namespace Tavrin {

void PlayFeedback(std::string_view soundKey);

}  // namespace Tavrin
