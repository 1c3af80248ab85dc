// SPDX-FileCopyrightText: 2026 Cifrella 6 developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "desktop/mail.h"

#include "desktop/logging.h"
#include "desktop/windowsystem.h"

#include <dlfcn.h>
#include <gio/gio.h>
#include <memory>
#include <optional>

namespace desktop {

namespace {

// The part of GIO (and of GLib under it) that starts the mail program: its
// declarations from <gio/gio.h>, the library opened at the first use rather
// than linked. Nothing else in the program needs it, and loading GIO and the
// libraries it needs at start-up weighs on every start for a click few
// players make.
struct Gio
{
    decltype(&g_app_info_get_default_for_uri_scheme) defaultForScheme;
    decltype(&g_app_launch_context_new) newLaunchContext;
    decltype(&g_app_launch_context_unsetenv) unsetEnvironment;
    decltype(&g_app_info_launch) launch;
    decltype(&g_app_info_get_executable) executable;
    decltype(&g_object_unref) unref;
    decltype(&g_error_free) freeError;

    // GIO, or nothing where it cannot be opened (the mail program cannot
    // be started then). Kept open for the program's life.
    static const Gio* get()
    {
        static const std::optional<Gio> gio = open();
        return gio ? &*gio : nullptr;
    }

private:
    static std::optional<Gio> open()
    {
        void* library = dlopen("libgio-2.0.so.0", RTLD_NOW | RTLD_LOCAL);
        if (!library) {
            qCInfo(lcMail) << "GIO cannot be opened:" << dlerror();
            return std::nullopt;
        }
        Gio gio{};
        const bool found =
            find(library, "g_app_info_get_default_for_uri_scheme", gio.defaultForScheme) &&
            find(library, "g_app_launch_context_new", gio.newLaunchContext) &&
            find(library, "g_app_launch_context_unsetenv", gio.unsetEnvironment) &&
            find(library, "g_app_info_launch", gio.launch) &&
            find(library, "g_app_info_get_executable", gio.executable) &&
            find(library, "g_object_unref", gio.unref) &&
            find(library, "g_error_free", gio.freeError);
        if (!found) {
            qCInfo(lcMail) << "GIO lacks a function:" << dlerror();
            return std::nullopt;
        }
        return gio;
    }

    // The symbol in the library or the libraries it needs (GObject, GLib).
    template <typename Function> static bool find(void* library, const char* name, Function& to)
    {
        to = reinterpret_cast<Function>(dlsym(library, name));
        return to != nullptr;
    }
};

} // namespace

// GIO finds the default handler (mimeapps.list, desktop entries) and
// launches it as the desktop does; with no URI the entry's %u is dropped.
bool startMailProgram()
{
    const Gio* gio = Gio::get();
    if (!gio)
        return false;
    const auto unref = [gio](gpointer object) { gio->unref(object); };
    const std::unique_ptr<GAppInfo, decltype(unref)> mailer(gio->defaultForScheme("mailto"), unref);
    if (!mailer) {
        qCInfo(lcMail) << "no default program for mailto:";
        return false;
    }
    // The mail program chooses its own window system.
    const std::unique_ptr<GAppLaunchContext, decltype(unref)> context(gio->newLaunchContext(),
                                                                      unref);
    for (const char* variable : windowSystemChoice())
        gio->unsetEnvironment(context.get(), variable);
    GError* error = nullptr;
    const bool started = gio->launch(mailer.get(), nullptr, context.get(), &error);
    qCInfo(lcMail).nospace() << (started ? "started " : "could not start ")
                             << gio->executable(mailer.get())
                             << (error ? QByteArray(" - ") + error->message : QByteArray());
    if (error)
        gio->freeError(error);
    return started;
}

} // namespace desktop
