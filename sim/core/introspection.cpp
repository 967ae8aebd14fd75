/*
 * Reads D-Bus introspection XML into flat lists of methods and signals, each tagged with its
 * interface, and keeps the raw <interface> text for Introspect answers. addXml walks the document
 * with a stream reader and builds each member's signatures from its arg types in document order.
 * The find functions then search those lists in order and return the first match, so members added
 * earlier shadow later ones with the same key.
 */
#include "introspection.h"

#include <QFile>
#include <QXmlStreamReader>

bool Introspection::addFile(const QString &fileName)
{
    QFile file(fileName);
    // An unreadable file gives false and leaves the lists as they were.
    if (!file.open(QIODevice::ReadOnly))
        return false;
    return addXml(QString::fromUtf8(file.readAll()));
}

bool Introspection::addXml(const QString &xml)
{
    QXmlStreamReader reader(xml);
    QString interface;
    Method method;
    Signal signal;
    // Tracks which member the following arg elements belong to; arg elements outside a method or
    // signal are ignored.
    enum { None, InMethod, InSignal } member = None;

    while (!reader.atEnd()) {
        reader.readNext();
        const auto name = reader.name();
        const auto attributes = reader.attributes();
        if (reader.isStartElement()) {
            if (name == QLatin1String("interface")) {
                interface = attributes.value(QLatin1String("name")).toString();
            } else if (name == QLatin1String("method")) {
                method = {interface, attributes.value(QLatin1String("name")).toString(), {}, {}};
                member = InMethod;
            } else if (name == QLatin1String("signal")) {
                signal = {interface, attributes.value(QLatin1String("name")).toString(), {}};
                member = InSignal;
            } else if (name == QLatin1String("arg")) {
                const QString type = attributes.value(QLatin1String("type")).toString();
                // Signal args have no direction, and method args count as input unless their
                // direction is "out": <arg type="s"/><arg type="i" direction="out"/> gives
                // inSignature "s" and outSignature "i".
                if (member == InSignal)
                    signal.signature += type;
                else if (member == InMethod && attributes.value(QLatin1String("direction")) == QLatin1String("out"))
                    method.outSignature += type;
                else if (member == InMethod)
                    method.inSignature += type;
            }
        } else if (reader.isEndElement()) {
            // A member is stored only when its end element is reached.
            if (name == QLatin1String("method")) {
                m_methods.append(method);
                member = None;
            } else if (name == QLatin1String("signal")) {
                m_signals.append(signal);
                member = None;
            }
        }
    }
    // On malformed XML the members read before the error stay in the lists, but no XML text is
    // kept.
    if (reader.hasError())
        return false;

    // Keeps everything from the first "<interface" to the end of the last "</interface>", which
    // drops the document's node wrapper and header so that several documents can be joined.
    const int first = xml.indexOf(QLatin1String("<interface"));
    const int last = xml.lastIndexOf(QLatin1String("</interface>"));
    if (first >= 0 && last > first)
        m_xml += xml.mid(first, last - first + int(qstrlen("</interface>"))) + QLatin1Char('\n');
    return true;
}

const Introspection::Method *Introspection::findMethod(const QString &interface, const QString &name,
                                                       const QString &inSignature) const
{
    for (const Method &m : m_methods) {
        // An empty interface matches any, so the first method with this name and this exact input
        // signature wins.
        if (m.name == name && m.inSignature == inSignature
            && (interface.isEmpty() || m.interface == interface))
            return &m;
    }
    return nullptr;
}

const Introspection::Signal *Introspection::findSignal(const QString &interface, const QString &name) const
{
    for (const Signal &s : m_signals) {
        if (s.name == name && (interface.isEmpty() || s.interface == interface))
            return &s;
    }
    return nullptr;
}
