/*
 * Asks the X server, through xcb, for Xinerama's list of monitors and converts each one to
 * device-independent pixels using the primary screen's ratio. Each step that fails returns the
 * empty list: not on X11, extension absent, Xinerama inactive, or no reply.
 */
#include "platform/display_heads.h"

#include <QGuiApplication>
#include <QScreen>

#include <xcb/xcb.h>
#include <xcb/xinerama.h>

#include <cmath>
#include <cstdlib>

namespace numora {

std::vector<QRect> xineramaHeads() {
    std::vector<QRect> heads;
    // nativeInterface gives null when the application is not running on X11.
    const auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    xcb_connection_t* connection = x11 ? x11->connection() : nullptr;
    if (!connection) return heads;
    // Extension data is cached by xcb and owned by the connection, so unlike the replies below it
    // is not freed.
    const xcb_query_extension_reply_t* extension = xcb_get_extension_data(connection, &xcb_xinerama_id);
    if (!extension || !extension->present) return heads;
    xcb_xinerama_is_active_reply_t* active =
        xcb_xinerama_is_active_reply(connection, xcb_xinerama_is_active(connection), nullptr);
    const bool isActive = active && active->state;
    // xcb replies are allocated with malloc and released with free; freeing a null reply does
    // nothing.
    std::free(active);
    if (!isActive) return heads;
    xcb_xinerama_query_screens_reply_t* reply =
        xcb_xinerama_query_screens_reply(connection, xcb_xinerama_query_screens(connection), nullptr);
    if (!reply) return heads;
    // info points into reply, so it must be read before reply is freed after the loop.
    const xcb_xinerama_screen_info_t* info = xcb_xinerama_query_screens_screen_info(reply);
    const int count = xcb_xinerama_query_screens_screen_info_length(reply);
    // The server counts device pixels; Qt places windows in device-independent ones.
    const qreal ratio = qGuiApp->primaryScreen() ? qGuiApp->primaryScreen()->devicePixelRatio() : 1.0;
    // Example: with ratio 2, a head at x_org 3840 and width 3840 becomes x 1920 and width 1920.
    for (int i = 0; i < count; ++i)
        heads.emplace_back(int(std::lround(info[i].x_org / ratio)), int(std::lround(info[i].y_org / ratio)),
                           int(std::lround(info[i].width / ratio)), int(std::lround(info[i].height / ratio)));
    std::free(reply);
    return heads;
}

} // namespace numora
