// SPDX-FileCopyrightText: 2026 Cifrella 6 developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "desktop/mail.h"

#include "desktop/logging.h"
#include "desktop/windowsystem.h"

#include <gio/gio.h>
#include <memory>

namespace desktop {

namespace {

struct Unref
{
    void operator()(gpointer object) const { g_object_unref(object); }
};

} // namespace

// GIO finds the default handler (mimeapps.list, desktop entries) and
// launches it as the desktop does; with no URI the entry's %u is dropped.
bool startMailProgram()
{
    const std::unique_ptr<GAppInfo, Unref> mailer(g_app_info_get_default_for_uri_scheme("mailto"));
    if (!mailer) {
        qCInfo(lcMail) << "no default program for mailto:";
        return false;
    }
    // The mail program chooses its own window system.
    const std::unique_ptr<GAppLaunchContext, Unref> context(g_app_launch_context_new());
    for (const char* variable : windowSystemChoice())
        g_app_launch_context_unsetenv(context.get(), variable);
    GError* error = nullptr;
    const bool started = g_app_info_launch(mailer.get(), nullptr, context.get(), &error);
    qCInfo(lcMail).nospace() << (started ? "started " : "could not start ")
                             << g_app_info_get_executable(mailer.get())
                             << (error ? QByteArray(" - ") + error->message : QByteArray());
    if (error)
        g_error_free(error);
    return started;
}

} // namespace desktop
