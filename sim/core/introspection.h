#pragma once

#include <QList>
#include <QString>

/**
 * The methods and signals of D-Bus interfaces, read from introspection XML.
 * A member name may appear several times with different input signatures
 * (overloads).
 */
class Introspection
{
public:
    struct Method {
        QString interface;
        QString name;
        QString inSignature;
        QString outSignature;
    };
    struct Signal {
        QString interface;
        QString name;
        QString signature;
    };

    /// Adds the interfaces of one XML document; false when it cannot be read.
    bool addXml(const QString &xml);
    bool addFile(const QString &fileName);

    /// The method called as @p interface (may be empty) . @p name with
    /// @p inSignature, or nullptr.
    const Method *findMethod(const QString &interface, const QString &name,
                             const QString &inSignature) const;
    /// The signal @p name, in @p interface when given.
    const Signal *findSignal(const QString &interface, const QString &name) const;

    /// The <interface> elements, for answering Introspect.
    QString interfaceXml() const { return m_xml; }

private:
    QList<Method> m_methods;
    QList<Signal> m_signals;
    QString m_xml;
};
