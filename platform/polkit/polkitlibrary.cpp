/*
 * Opens polkit's client library at run time and fills one shared function table, on the first call
 * only. Every later call gets the same table, or nullptr for good if the library or any symbol was
 * missing.
 */
#include "polkitlibrary.h"

#include "runtimelibrary.h"

namespace Polkit {

const Library *Library::instance()
{
    static Library functions;
    // A function-local static initialiser runs once, even with several threads calling first. The
    // && chain stops at the first missing symbol and leaves the pointers after it null.
    static const bool loaded = [] {
        // Because the library is opened here, it is loaded only when a caller first asks for the
        // table.
        RuntimeLibrary library(QStringLiteral("polkit-gobject-1"), 0);
        Library &f = functions;
        return library.resolve("polkit_authority_get_sync", f.authorityGetSync)
            && library.resolve("polkit_authority_check_authorization_sync", f.checkAuthorizationSync)
            && library.resolve("polkit_authorization_result_get_is_authorized", f.resultIsAuthorized)
            && library.resolve("polkit_authorization_result_get_is_challenge", f.resultIsChallenge)
            && library.resolve("polkit_unix_process_new_for_owner", f.unixProcessNewForOwner)
            && library.resolve("g_main_context_new", f.mainContextNew)
            && library.resolve("g_main_context_unref", f.mainContextUnref)
            && library.resolve("g_main_context_push_thread_default", f.mainContextPushThreadDefault)
            && library.resolve("g_main_context_pop_thread_default", f.mainContextPopThreadDefault)
            && library.resolve("g_main_context_iteration", f.mainContextIteration)
            && library.resolve("g_object_ref", f.objectRef)
            && library.resolve("g_object_unref", f.objectUnref)
            && library.resolve("g_error_free", f.errorFree);
    }();
    return loaded ? &functions : nullptr;
}

} // namespace Polkit
