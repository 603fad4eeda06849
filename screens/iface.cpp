// The hatched button (to be written).
#include "screens/iface.h"

namespace zorvane {

void DrawButton(TDXDraw&, std::int32_t, std::int32_t, std::int32_t, bool, bool, std::string_view) {}

}  // namespace zorvane
