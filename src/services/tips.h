#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

/// What the services and the start-up ask of the window manager. The interface, which stands above them, defines
/// these; each is the `WindowMgr` or `TipsWindow` operation of the same name.
namespace darbi::Tips {

using Action = std::function<void()>;

/// Shows a row of the system tip table: as a confirm window, a notice window or a toast, by the button names it has.
/// `content` replaces the row's text.
void ShowSystemTips(int tipsId, Action confirmAction = nullptr, Action cancelAction = nullptr,
                    const std::optional<std::string>& content = std::nullopt, bool isClickHide = true);

/// Whether the row can ask a question: it exists and has a confirm button. When it cannot, the line says so with
/// `asker`, and the caller goes on without an answer rather than waiting for one that never comes.
bool CanAsk(int tipsId, std::string_view asker);

/// A toast of the text.
void ShowTips(std::string_view tips);
/// A toast of the error-code table's text for a status of the server.
void ShowTips(int status);

/// Builds the toast, unless there is one. The package "Common" must be loaded and bound.
void InitTipsWindow();

/// Destroys the window manager, if there is one. The next use makes a new one.
void DestroyWindowMgr();

}  // namespace darbi::Tips
