#include "front/StoreNotice.h"

#include <imgui.h>

#include <algorithm>
#include <cfloat>

#include "engine/PlayerNotices.h"
#include "engine/Runtime.h"

namespace ws::front {

std::string StoreNoticeText(Runtime& runtime) {
    std::string text = runtime.Store().SaveNotice();
    if (const PlayerNotices* notices = PlayerNotices::Find(runtime))
        for (const std::string& line : notices->Current()) {
            if (!text.empty()) text += '\n';
            text += line;
        }
    return text;
}

void DrawStoreNotice(ImDrawList& list, ImFont* font, float width, float height, const std::string& notice) {
    if (notice.empty() || !font) return;
    const float unit = std::min(width / 1280.0f, height / 720.0f);
    const float size = std::max(13.0f, 18.0f * unit);
    const float wrap = width * 0.9f;
    const ImVec2 text = font->CalcTextSizeA(size, FLT_MAX, wrap, notice.c_str());
    const float pad = 8.0f * std::max(unit, 0.75f);
    const ImVec2 min((width - text.x) * 0.5f - pad, 4.0f);
    const ImVec2 max((width + text.x) * 0.5f + pad, 4.0f + text.y + 2.0f * pad);
    list.AddRectFilled(min, max, IM_COL32(20, 20, 20, 215), 6.0f);
    list.AddRect(min, max, IM_COL32(250, 190, 40, 255), 6.0f, 0, 2.0f);
    list.AddText(font, size, ImVec2(min.x + pad, min.y + pad), IM_COL32(250, 200, 60, 255), notice.c_str(),
                 nullptr, wrap);
}

}  // namespace ws::front
