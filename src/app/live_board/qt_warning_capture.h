#pragma once
// Qt's own warnings about what the phones do (a socket it could not use, a handshake it
// gave up on) are the hall's business, not the terminal's. Said on the live board's thread,
// they go to the sink that thread set; said anywhere else, to the handler that was there
// before, as if nothing had been installed.
#include <QString>

#include <functional>

namespace numora {

using QtWarningSink = std::function<void(const QString& message)>;

// From now on, Qt's warnings and critical messages said on the calling thread go to the sink.
void captureQtWarningsOnThisThread(QtWarningSink sink);
void releaseQtWarningsOnThisThread();

} // namespace numora
