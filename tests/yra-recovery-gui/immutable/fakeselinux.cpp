// A libselinux that reports SELinux enabled and enforcing, for a test
// process that finds it first on its library path. The libraries that
// link libselinux (gio, mount, polkit) load against it too, so it serves
// their functions as well, finding no security context for any file.
#include <cerrno>
#include <cstdlib>

extern "C" {

int is_selinux_enabled()
{
    return 1;
}

int selinux_getenforcemode(int *mode)
{
    *mode = 1;
    return 0;
}

int getseuserbyname(const char *, char **, char **)
{
    errno = ENOENT;
    return -1;
}

int getfilecon_raw(const char *, char **)
{
    errno = ENOTSUP;
    return -1;
}

int lgetfilecon_raw(const char *, char **)
{
    errno = ENOTSUP;
    return -1;
}

int fgetfilecon_raw(int, char **)
{
    errno = ENOTSUP;
    return -1;
}

int setfilecon_raw(const char *, const char *)
{
    errno = ENOTSUP;
    return -1;
}

int selinux_trans_to_raw_context(const char *, char **)
{
    errno = ENOTSUP;
    return -1;
}

void freecon(char *context)
{
    free(context);
}

} // extern "C"
