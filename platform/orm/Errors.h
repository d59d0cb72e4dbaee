#pragma once

#include <QByteArray>
#include <QString>
#include <exception>

// Errors raised by the ORM. The data layer translates them into the
// program's own exceptions; the ORM itself knows nothing above the platform.
namespace kalmora::orm {

class Error : public std::exception {
public:
    explicit Error(const QString &message) : m_message(message), m_utf8(message.toUtf8()) {}
    const QString &Message() const { return m_message; }
    const char *what() const noexcept override { return m_utf8.constData(); }

private:
    QString m_message;
    QByteArray m_utf8;
};

// A class that is not part of the model, or a badly declared mapping.
class MappingError : public Error {
public:
    using Error::Error;
};

// A member (property, field or column name) that the class mapping lacks.
class PropertyNotFound : public MappingError {
public:
    using MappingError::MappingError;
};

// An entity passed in a state the operation cannot handle (not attached,
// already attached as another object, saved twice …).
class StateError : public Error {
public:
    using Error::Error;
};

// A connection used from a thread other than the one that opened it: each
// thread works on a connection of its own.
class ThreadError : public Error {
public:
    using Error::Error;
};

// A single result was asked for and several different entities matched.
class NotUniqueResult : public Error {
public:
    using Error::Error;
};

// A versioned UPDATE or DELETE matched no row: another connection changed
// or deleted the row since it was loaded.
class VersionedConcurrencyError : public Error {
public:
    VersionedConcurrencyError(const QString &message, const QString &className, int id)
        : Error(message), ClassName(className), Id(id) {}
    QString ClassName;
    int Id = 0;
};

// A statement failed on the server. Message() is the driver's text;
// SqlState the five-character SQLSTATE.
class SqlError : public Error {
public:
    SqlError(const QString &message, const QString &sqlState, const QString &statement)
        : Error(message), SqlState(sqlState), Statement(statement) {}
    QString SqlState;
    QString Statement;
};

// SQLSTATE 23503: the row is still referenced (or references a missing row).
class ForeignKeyError : public SqlError {
public:
    using SqlError::SqlError;
};

// SQLSTATE 23505: a unique index or key would be violated.
class UniqueError : public SqlError {
public:
    using SqlError::SqlError;
};

} // namespace kalmora::orm
