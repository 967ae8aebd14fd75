/*
 * Runs a scripted D-Bus peer: run() parses the options and builds a SimService, the program's
 * configure callback adds objects, and start() registers them. Every call on a served path reaches
 * handleCall, which records it, looks the method up in that object's introspection and picks an
 * answer from the current script by key and conditions. It then sends a reply and any follow-up
 * signals, possibly delayed. Texts in answers pass through substitute, which fills placeholders
 * from the call's decoded arguments.
 */
#include "simservice.h"

#include "dbusjson.h"
#include "scriptedobject.h"
#include "simcontrol.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDBusMetaType>
#include <QDBusObjectPath>
#include <QFile>
#include <QJsonDocument>
#include <QRegularExpression>
#include <QTimer>

// Script format (JSON):
//
//   { "methods": { <key>: <answer> | [<answer with "when">, ...] } }
//
// <key> is "Member", "Member(in-signature)" for one overload, or
// "interface.Member"; the most specific key wins. An <answer> holds
//   "reply":   the out arguments as JSON, typed by the XML's out signature
//              (no "reply": zero values of the out signature);
//   "replySignature": the types actually sent, when a test needs a reply
//              that does not match the interface (fewer values, say);
//   "error":   {"name", "message"}: answer with a D-Bus error instead;
//   "noReply": true: never answer;
//   "delayMs": wait before answering;
//   "then":    [{"signal", "args", "delayMs", "path", "interface"}]: signals
//              sent after the answer, each delay counted from the step before;
//   "queue":   [<answer>, ...]: used in order, the last one repeats;
//   "when":    {"<argument path>" | "path": value}: in a list of answers,
//              the first whose conditions all hold is taken.
// Texts may hold "${name}" (a placeholder set by the simulator program),
// "${arg:0.1}" (a decoded argument of the call) and "${path}".

namespace {

// Added to every object so that property calls and PropertiesChanged can be scripted like any
// other member; because it is added after the object's own files, a same-named member defined
// there is found first.
const char PropertiesXml[] = R"(<interface name="org.freedesktop.DBus.Properties">
  <method name="Get"><arg type="s" direction="in"/><arg type="s" direction="in"/><arg type="v" direction="out"/></method>
  <method name="GetAll"><arg type="s" direction="in"/><arg type="a{sv}" direction="out"/></method>
  <method name="Set"><arg type="s" direction="in"/><arg type="s" direction="in"/><arg type="v" direction="in"/></method>
  <signal name="PropertiesChanged"><arg type="s"/><arg type="a{sv}"/><arg type="as"/></signal>
</interface>)";

// Walks a dotted path through the decoded arguments: a numeric step indexes an array, and any
// other step, or a numeric one on an object, is a key. With args [[7, "eth0"]], "0.1" gives
// "eth0"; a missing index or key, or a step into a scalar, gives Undefined.
QJsonValue valueAt(const QJsonArray &args, const QString &path)
{
    QJsonValue current = args;
    for (const QString &step : path.split(QLatin1Char('.'))) {
        bool isIndex = false;
        const int index = step.toInt(&isIndex);
        if (isIndex && current.isArray())
            current = current.toArray().at(index);
        else if (current.isObject())
            current = current.toObject().value(step);
        else
            return QJsonValue(QJsonValue::Undefined);
    }
    return current;
}

// Numbers use up to 17 significant digits, so 2.5 gives "2.5" and 3 gives "3"; null, undefined,
// arrays and objects give empty text.
QString asText(const QJsonValue &value)
{
    if (value.isString())
        return value.toString();
    if (value.isDouble())
        return QString::number(value.toDouble(), 'g', 17);
    if (value.isBool())
        return value.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    return QString();
}

} // namespace

SimService::SimService(const QDBusConnection &bus, const QString &serviceName, QObject *parent)
    : QObject(parent)
    , m_bus(bus)
    , m_serviceName(serviceName)
{
    // Registers the list-of-object-paths type with the D-Bus type system so that such values can
    // be marshalled.
    qDBusRegisterMetaType<QList<QDBusObjectPath>>();
}

SimService::~SimService()
{
    for (const Object &object : std::as_const(m_objects))
        m_bus.unregisterObject(object.path);
}

int SimService::run(int argc, char **argv, const QString &serviceName, const Configure &configure)
{
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    parser.addHelpOption();
    // The bus defaults to system, and any value other than "session" also selects the system bus.
    parser.addOption({QStringLiteral("bus"), QStringLiteral("system or session"), QStringLiteral("bus"),
                      QStringLiteral("system")});
    parser.addOption({QStringLiteral("script"), QStringLiteral("start script (JSON)"), QStringLiteral("file")});
    parser.process(app);

    const QDBusConnection bus = parser.value(QStringLiteral("bus")) == QLatin1String("session")
        ? QDBusConnection::sessionBus()
        : QDBusConnection::systemBus();
    if (!bus.isConnected()) {
        qCritical("%s: no bus: %s", qPrintable(serviceName), qPrintable(bus.lastError().message()));
        return 1;
    }

    SimService sim(bus, serviceName);
    if (parser.isSet(QStringLiteral("script"))) {
        QFile file(parser.value(QStringLiteral("script")));
        const QJsonDocument document = file.open(QIODevice::ReadOnly)
            ? QJsonDocument::fromJson(file.readAll())
            : QJsonDocument();
        // An unreadable script, or one that is not a JSON object, ends the program with status 1
        // before anything is registered.
        if (!document.isObject()) {
            qCritical("%s: cannot read the script %s", qPrintable(serviceName), qPrintable(file.fileName()));
            return 1;
        }
        sim.setStartScript(document.object());
    }
    // configure must add the objects before start(), since start registers only what m_objects
    // holds at that point.
    configure(sim);
    if (!sim.start())
        return 1;
    return app.exec();
}

void SimService::addObject(const QString &path, const QStringList &xmlFiles, bool subPaths)
{
    auto interfaces = std::make_shared<Introspection>();
    for (const QString &file : xmlFiles) {
        // qFatal ends the process, so a wrong file name shows at startup instead of as
        // unknown-method errors later.
        if (!interfaces->addFile(file))
            qFatal("SimService: cannot read the interface description %s", qPrintable(file));
    }
    interfaces->addXml(QString::fromLatin1(PropertiesXml));
    // The handler gets a raw pointer to the Introspection, which stays alive because the same
    // entry holds it through a shared pointer.
    m_objects.append({path, subPaths, interfaces, std::make_shared<ScriptedObject>(this, interfaces.get())});
}

void SimService::setPlaceholder(const QString &name, const QHash<QString, QString> &memberToArgumentPath)
{
    m_placeholders.insert(name, memberToArgumentPath);
}

bool SimService::start()
{
    for (const Object &object : std::as_const(m_objects)) {
        // SubPath lets one handler serve every path below object.path, and objectAt applies the
        // same rule.
        const auto option = object.subPaths ? QDBusConnection::SubPath : QDBusConnection::SingleNode;
        if (!m_bus.registerVirtualObject(object.path, object.handler.get(), option)) {
            qCritical("SimService: cannot register %s", qPrintable(object.path));
            return false;
        }
    }
    if (!m_bus.registerObject(QLatin1String(SimControlObject::ObjectPath), new SimControlObject(this),
                              QDBusConnection::ExportAllSlots)) {
        qCritical("SimService: cannot register the control object");
        return false;
    }
    // The name is requested last, so a test that waits for it finds every object and the control
    // interface already registered.
    if (!m_bus.registerService(m_serviceName)) {
        qCritical("SimService: the name %s is taken", qPrintable(m_serviceName));
        return false;
    }
    return true;
}

void SimService::setStartScript(const QJsonObject &script)
{
    m_startScript = script;
    setScript(script);
}

void SimService::setScript(const QJsonObject &script)
{
    m_script = script;
    // A new script starts every queue over.
    m_queuePositions.clear();
}

void SimService::updateScript(const QJsonObject &script)
{
    QJsonObject methods = m_script.value(QLatin1String("methods")).toObject();
    const QJsonObject update = script.value(QLatin1String("methods")).toObject();
    // Keys are merged one by one, so methods not named in the update keep their answers. A
    // replaced key loses its queue position and those of its candidates, which are stored as
    // "key#index": for "Get", both "Get" and "Get#0" are cleared, but "GetAll" is not.
    for (auto it = update.begin(); it != update.end(); ++it) {
        methods.insert(it.key(), it.value());
        for (const QString &key : m_queuePositions.keys()) {
            if (key == it.key() || key.startsWith(it.key() + QLatin1Char('#')))
                m_queuePositions.remove(key);
        }
    }
    m_script.insert(QLatin1String("methods"), methods);
}

void SimService::reset()
{
    m_calls = QJsonArray();
    // Destroying the old context object cancels the timers of signals still pending from earlier
    // answers.
    m_pendingSignals = std::make_unique<QObject>();
    setScript(m_startScript);
}

const Introspection *SimService::objectAt(const QString &path) const
{
    for (const Object &object : m_objects) {
        if (path == object.path || (object.subPaths && path.startsWith(object.path + QLatin1Char('/'))))
            return object.interfaces.get();
    }
    return nullptr;
}

bool SimService::emitSignal(const QJsonObject &request)
{
    // Without a path, the path of the first added object is used; a path that no object serves
    // makes the request fail.
    const QString path = request.value(QLatin1String("path"))
                             .toString(m_objects.isEmpty() ? QString() : m_objects.first().path);
    const Introspection *interfaces = objectAt(path);
    if (!interfaces)
        return false;
    // The context has no member and no arguments, so "${arg:...}" becomes empty text, while
    // "${path}" gives the signal's path.
    return sendSignal(*interfaces, request.value(QLatin1String("interface")).toString(), path, request,
                      Context{QString(), path, QJsonArray()});
}

bool SimService::handleCall(const Introspection &interfaces, const QDBusMessage &message)
{
    const QString interface = message.interface();
    // These calls are neither recorded nor scripted; the handler reports them as not handled.
    if (interface == QLatin1String("org.freedesktop.DBus.Introspectable")
        || interface == QLatin1String("org.freedesktop.DBus.Peer"))
        return false;

    Context context{message.member(), message.path(), QJsonArray()};
    for (const QVariant &argument : message.arguments())
        context.args.append(DBusJson::fromDBus(argument));

    // The call is recorded before the method lookup, so calls with an unknown member or a wrong
    // signature also appear in Calls().
    m_calls.append(QJsonObject{{QStringLiteral("interface"), interface},
                               {QStringLiteral("member"), message.member()},
                               {QStringLiteral("path"), message.path()},
                               {QStringLiteral("signature"), message.signature()},
                               {QStringLiteral("args"), context.args}});

    // The lookup needs the exact input signature, so the same member called with other types gets
    // an UnknownMethod error instead of a scripted answer.
    const Introspection::Method *method = interfaces.findMethod(interface, message.member(), message.signature());
    if (!method) {
        m_bus.send(message.createErrorReply(
            QDBusError::UnknownMethod,
            QStringLiteral("No method %1 with signature \"%2\"").arg(message.member(), message.signature())));
        return true;
    }
    // A method with no matching script entry gets an empty answer, which replies with the zero
    // values of its out signature.
    answer(*method, message, pickAnswer(*method, context), context);
    return true;
}

QJsonObject SimService::pickAnswer(const Introspection::Method &method, const Context &context)
{
    const QJsonObject methods = m_script.value(QLatin1String("methods")).toObject();
    // Keys run from most to least specific: for Get with input "ss" on
    // org.freedesktop.DBus.Properties they are "org.freedesktop.DBus.Properties.Get(ss)",
    // "Get(ss)", "org.freedesktop.DBus.Properties.Get" and "Get".
    const QString overload = method.name + QLatin1Char('(') + method.inSignature + QLatin1Char(')');
    const QStringList keys = {method.interface + QLatin1Char('.') + overload, overload,
                              method.interface + QLatin1Char('.') + method.name, method.name};

    // Only the first key present in the script is used; if it holds a list and no candidate
    // matches, the empty answer is returned without trying less specific keys.
    for (const QString &key : keys) {
        if (!methods.contains(key))
            continue;
        const QJsonValue entry = methods.value(key);
        if (entry.isObject())
            return resolveQueue(key, entry.toObject());

        const QJsonArray candidates = entry.toArray();
        for (int i = 0; i < candidates.size(); ++i) {
            const QJsonObject candidate = candidates.at(i).toObject();
            const QJsonObject when = candidate.value(QLatin1String("when")).toObject();
            bool matches = true;
            // A candidate without "when" matches every call. The key "path" compares the object
            // path, any other key compares an argument reached through valueAt, and the loop stops
            // at the first failing condition.
            for (auto it = when.begin(); it != when.end() && matches; ++it) {
                matches = it.key() == QLatin1String("path")
                    ? it.value().toString() == context.path
                    : valueAt(context.args, it.key()) == it.value();
            }
            if (matches)
                return resolveQueue(key + QLatin1Char('#') + QString::number(i), candidate);
        }
        return QJsonObject();
    }
    return QJsonObject();
}

QJsonObject SimService::resolveQueue(const QString &key, const QJsonObject &entry)
{
    const QJsonArray queue = entry.value(QLatin1String("queue")).toArray();
    // An entry without a queue, or with an empty one, is itself the answer.
    if (queue.isEmpty())
        return entry;
    // Positions count every use: with a queue of three answers, calls get answers 0, 1, 2, 2, 2.
    // The stored position keeps growing while qMin holds the index at the last answer.
    const int position = m_queuePositions.value(key, 0);
    m_queuePositions.insert(key, position + 1);
    return queue.at(qMin(position, int(queue.size()) - 1)).toObject();
}

QDBusMessage SimService::reply(const Introspection::Method &method, const QDBusMessage &message,
                               const QJsonObject &answer, const Context &context) const
{
    // An error answer replaces the reply. Without a name it is org.freedesktop.DBus.Error.Failed,
    // and a message that is not text, number or bool after substitution becomes empty.
    if (answer.contains(QLatin1String("error"))) {
        const QJsonObject error = answer.value(QLatin1String("error")).toObject();
        return message.createErrorReply(
            error.value(QLatin1String("name")).toString(QStringLiteral("org.freedesktop.DBus.Error.Failed")),
            asText(substitute(error.value(QLatin1String("message")), context)));
    }

    // A reply may deliberately carry fewer (or more) values than the
    // interface declares, to test how clients cope with a broken peer.
    const QStringList types = DBusJson::splitSignature(method.outSignature);
    const bool explicitCount = answer.contains(QLatin1String("replySignature"));
    // replySignature, when given, replaces the out signature. Either way missing values become
    // zero values and extra ones are dropped, so out signature "si" with reply ["x"] sends "x" and
    // 0.
    const QStringList replyTypes = explicitCount
        ? DBusJson::splitSignature(answer.value(QLatin1String("replySignature")).toString())
        : types;
    const QJsonArray values = substitute(answer.value(QLatin1String("reply")), context).toArray();

    QVariantList arguments;
    for (int i = 0; i < replyTypes.size(); ++i) {
        // A single type the converter cannot write turns the whole reply into an Unsupported
        // error, so no partial reply is sent.
        if (!DBusJson::canWrite(replyTypes.at(i))) {
            return message.createErrorReply(QStringLiteral("com.corvel.test.Error.Unsupported"),
                                            QStringLiteral("cannot write type ") + replyTypes.at(i));
        }
        arguments.append(i < values.size() ? DBusJson::toDBus(values.at(i), replyTypes.at(i))
                                           : DBusJson::zeroValue(replyTypes.at(i)));
    }
    return message.createReply(arguments);
}

void SimService::answer(const Introspection::Method &method, const QDBusMessage &message,
                        const QJsonObject &answer, const Context &context)
{
    // The delay applies to the reply and also offsets the follow-up signals, even when noReply is
    // set.
    const int delay = answer.value(QLatin1String("delayMs")).toInt();
    if (!answer.value(QLatin1String("noReply")).toBool()) {
        // The reply is built now, so its placeholders use this call's arguments even when it is
        // sent after the delay.
        const QDBusMessage response = reply(method, message, answer, context);
        // A delayed reply's timer uses the service itself as context, so reset() does not cancel
        // it.
        if (delay > 0)
            QTimer::singleShot(delay, this, [this, response] { m_bus.send(response); });
        else
            m_bus.send(response);
    }

    const Introspection *interfaces = objectAt(context.path);
    // Signal times add up: delayMs 100 with steps of 50 and 0 sends both signals 150 ms after the
    // call.
    int at = delay;
    for (const QJsonValue &step : answer.value(QLatin1String("then")).toArray()) {
        at += step.toObject().value(QLatin1String("delayMs")).toInt();
        const QJsonObject signal = step.toObject();
        // Each signal defaults to the called path and to the method's interface.
        const QString path = signal.value(QLatin1String("path")).toString(context.path);
        const QString interface = signal.value(QLatin1String("interface")).toString(method.interface);
        // Timers on m_pendingSignals are dropped when reset() replaces that object. The captured
        // context lets the signal's args use the call's placeholders.
        QTimer::singleShot(at, m_pendingSignals.get(), [this, interfaces, interface, path, signal, context] {
            sendSignal(*interfaces, interface, path, signal, context);
        });
    }
}

bool SimService::sendSignal(const Introspection &interfaces, const QString &interface, const QString &path,
                            const QJsonObject &step, const Context &context)
{
    const QString name = step.value(QLatin1String("signal")).toString();
    // A signal not found in the given interface is looked up by name alone, so a "then" step can
    // name a signal of another interface on the same object.
    const Introspection::Signal *signal = interfaces.findSignal(interface, name);
    if (!signal)
        signal = interfaces.findSignal(QString(), name);
    if (!signal) {
        qWarning("SimService: no signal %s", qPrintable(name));
        return false;
    }

    QDBusMessage message = QDBusMessage::createSignal(path, signal->interface, signal->name);
    const QStringList types = DBusJson::splitSignature(signal->signature);
    const QJsonArray values = substitute(step.value(QLatin1String("args")), context).toArray();
    QVariantList arguments;
    // Values beyond the end of the args list are Undefined and become zero values through
    // DBusJson::toDBus; extra values are ignored.
    for (int i = 0; i < types.size(); ++i)
        arguments.append(DBusJson::toDBus(values.at(i), types.at(i)));
    message.setArguments(arguments);
    return m_bus.send(message);
}

QJsonValue SimService::substitute(const QJsonValue &value, const Context &context) const
{
    // Arrays and objects are rebuilt with every nested text substituted; other values pass
    // unchanged unless they are text containing "${".
    if (value.isArray()) {
        QJsonArray items;
        for (const QJsonValue &item : value.toArray())
            items.append(substitute(item, context));
        return items;
    }
    if (value.isObject()) {
        QJsonObject object = value.toObject();
        for (auto it = object.begin(); it != object.end(); ++it)
            it.value() = substitute(it.value(), context);
        return object;
    }
    if (!value.isString() || !value.toString().contains(QLatin1String("${")))
        return value;

    static const QRegularExpression placeholder(QStringLiteral("\\$\\{([^}]+)\\}"));
    QString text = value.toString();
    QRegularExpressionMatch match;
    int from = 0;
    // Scanning resumes after each inserted replacement, so text produced by a placeholder is never
    // expanded again.
    while ((match = placeholder.match(text, from)).hasMatch()) {
        const QString name = match.captured(1);
        QString replacement;
        // Unknown names, and named placeholders with no argument path for this member, become
        // empty text. With setPlaceholder("iface", {{"Up", "0"}}), a call Up("eth0") turns
        // "${iface} is up" into "eth0 is up".
        if (name == QLatin1String("path"))
            replacement = context.path;
        else if (name.startsWith(QLatin1String("arg:")))
            replacement = asText(valueAt(context.args, name.mid(4)));
        else if (m_placeholders.contains(name) && m_placeholders.value(name).contains(context.member))
            replacement = asText(valueAt(context.args, m_placeholders.value(name).value(context.member)));
        text.replace(match.capturedStart(), match.capturedLength(), replacement);
        from = int(match.capturedStart() + replacement.size());
    }
    return text;
}
