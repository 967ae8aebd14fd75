#pragma once

#include <QDBusArgument>

#include <tuple>

/**
 * Writes and reads a value type as one D-Bus structure of the given members,
 * in the given order. Each type names its members once, with std::tie, and
 * both directions use that one list:
 *
 *   template <typename Request> auto members(Request &r) { return std::tie(r.a, r.b); }
 *   argument << x   ->  DBusStruct::write(argument, members(x));
 *   argument >> x   ->  DBusStruct::read(argument, members(x));
 */
namespace DBusStruct {

template <typename... Members>
QDBusArgument &write(QDBusArgument &argument, const std::tuple<Members...> &members)
{
    argument.beginStructure();
    std::apply([&argument](const auto &...member) { ((argument << member), ...); }, members);
    argument.endStructure();
    return argument;
}

template <typename... Members>
const QDBusArgument &read(const QDBusArgument &argument, const std::tuple<Members...> &members)
{
    argument.beginStructure();
    std::apply([&argument](auto &...member) { ((argument >> member), ...); }, members);
    argument.endStructure();
    return argument;
}

} // namespace DBusStruct
