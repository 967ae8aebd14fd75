#pragma once

// polkit's headers come first: GLib's structures have members named like
// Qt's keywords.
#include <polkit/polkit.h>

namespace Polkit {

/**
 * The functions of polkit's client library, and of GLib under it, that the
 * authority calls. The library is opened on the first check, not linked:
 * linked, it would load GIO, GObject and the libraries they need at every
 * start of the program, long before anyone asks polkit anything.
 */
struct Library
{
    decltype(&polkit_authority_get_sync) authorityGetSync = nullptr;
    decltype(&polkit_authority_check_authorization_sync) checkAuthorizationSync = nullptr;
    decltype(&polkit_authorization_result_get_is_authorized) resultIsAuthorized = nullptr;
    decltype(&polkit_authorization_result_get_is_challenge) resultIsChallenge = nullptr;
    decltype(&polkit_unix_process_new_for_owner) unixProcessNewForOwner = nullptr;
    decltype(&g_main_context_new) mainContextNew = nullptr;
    decltype(&g_main_context_unref) mainContextUnref = nullptr;
    decltype(&g_main_context_push_thread_default) mainContextPushThreadDefault = nullptr;
    decltype(&g_main_context_pop_thread_default) mainContextPopThreadDefault = nullptr;
    decltype(&g_main_context_iteration) mainContextIteration = nullptr;
    decltype(&g_object_ref) objectRef = nullptr;
    decltype(&g_object_unref) objectUnref = nullptr;
    decltype(&g_error_free) errorFree = nullptr;

    /// The library's functions, the library opened on the first call;
    /// nullptr, logged, when it or one of the functions is missing.
    static const Library *instance();
};

} // namespace Polkit
