#pragma once

#include <QString>

/// The processor facts that lscpu prints, as Utils::getCpuInfo reads them.
struct CpuInfo
{
    int cpuCount = -1;     ///< "CPU(s):"; -1 when lscpu printed no such line
    QString modelName;     ///< "Model name:"
    QString byteOrder;     ///< "Byte Order:"
    QString architecture;  ///< "Architecture:"
};
