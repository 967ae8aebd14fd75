#pragma once

#include <QLibrary>
#include <QString>

/**
 * A shared library of the system that the program opens when it first
 * needs it rather than linking it: a linked library, with all the libraries
 * it needs in turn, is loaded and set up before the program's first line
 * runs, and so before its window can show.
 *
 * A library or function that cannot be found is logged, and the caller
 * answers as it does when the library's own call fails. The library stays
 * loaded for the rest of the process.
 */
class RuntimeLibrary
{
public:
    /// The library "lib<name>.so.<majorVersion>" on the system's library path.
    RuntimeLibrary(const QString &name, int majorVersion);

    /// Opens the library; false, with a warning naming it, when it cannot be opened.
    bool load();

    /// Points @p function at the library's function @p symbol, opening the
    /// library first; false, with a warning, when it has no such function.
    template <typename FunctionPointer>
    bool resolve(const char *symbol, FunctionPointer &function)
    {
        function = reinterpret_cast<FunctionPointer>(address(symbol));
        return function != nullptr;
    }

private:
    QFunctionPointer address(const char *symbol);

    QString m_fileName;
    QLibrary m_library;
};
