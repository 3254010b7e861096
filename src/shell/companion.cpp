#include "shell/companion.h"

#include <poll.h>
#include <unistd.h>

#include <QProcess>

#include "shell/qt_text.h"

namespace vorlan {

// A detached process is no child that could be waited for. But it inherits a pipe, which hangs up at its end.
void start_trev(const std::filesystem::path& apppath, const std::filesystem::path& folder,
                std::chrono::milliseconds head_start) {
    int ends[2];
    if (::pipe(ends) != 0) return;
    QProcess::startDetached(from_path(apppath / "trev"), {}, from_path(folder));
    ::close(ends[1]);

    pollfd hang_up{.fd = ends[0], .events = POLLIN, .revents = 0};
    ::poll(&hang_up, 1, static_cast<int>(head_start.count()));
    ::close(ends[0]);
}

}  // namespace vorlan
