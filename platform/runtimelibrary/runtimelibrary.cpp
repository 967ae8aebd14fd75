/*
 * Opens a shared library by name and major version on the first symbol lookup, and logs failed
 * loads and lookups under the file name.
 */
#include "runtimelibrary.h"

#include <QDebug>

// m_fileName is used only in the warnings; ("polkit-gobject-1", 0) gives
// "libpolkit-gobject-1.so.0".
RuntimeLibrary::RuntimeLibrary(const QString &name, int majorVersion)
    : m_fileName(QStringLiteral("lib%1.so.%2").arg(name).arg(majorVersion))
    , m_library(name, majorVersion)
{
}

bool RuntimeLibrary::load()
{
    if (m_library.isLoaded() || m_library.load())
        return true;
    qWarning().noquote() << "cannot load" << m_fileName << ":" << m_library.errorString();
    return false;
}

QFunctionPointer RuntimeLibrary::address(const char *symbol)
{
    if (!load())
        return nullptr;
    const QFunctionPointer function = m_library.resolve(symbol);
    if (!function)
        qWarning().noquote() << m_fileName << "has no function" << symbol;
    return function;
}
