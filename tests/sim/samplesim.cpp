// A simulator of the sample interface, used to test the simulator framework.
#include "simservice.h"

int main(int argc, char **argv)
{
    return SimService::run(argc, argv, QStringLiteral("com.corvel.test.SampleService"), [](SimService &sim) {
        sim.addObject(QStringLiteral("/com/corvel/test/Sample"), {QStringLiteral(YRA_SAMPLE_XML)});
        sim.addObject(QStringLiteral("/com/corvel/test/Devices"), {QStringLiteral(YRA_SAMPLE_XML)}, true);
        sim.setPlaceholder(QStringLiteral("operateID"), {{QStringLiteral("Submit"), QStringLiteral("0.1")}});
    });
}
