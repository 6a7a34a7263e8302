#pragma once
// What every automation object needs to turn a call from the bus into a printer operation and
// back: the failure status, texts between the bus and Windows-1251, typed reading of the
// inputs and building of the outputs.

#include "Cp1251.h"

#include <QList>
#include <QString>
#include <QVariant>
#include <stdexcept>
#include <string>

namespace fp {

// The failure status of a method (E_UNEXPECTED): the call gets no outputs, only this text.
class AutomationFailure : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// Texts crossing the bus.
inline std::string ToSingleByte(const QString& text) {
    return shopdata::Utf8ToCp1251(text.toUtf8().toStdString());
}
inline QString FromSingleByte(const std::string& text) {
    return QString::fromStdString(shopdata::Cp1251ToUtf8(text));
}

namespace automation {

using Outputs = QList<QVariant>;

// Reads a method's inputs in order; the types were checked against the interface already.
class Args {
  public:
    explicit Args(const QList<QVariant>& values) : values_(values) {}
    qint32 i() { return next().value<qint32>(); }
    quint8 y() { return next().value<quint8>(); }
    // A signed byte travels as a 16-bit integer on the bus. A value beyond the byte is refused:
    // wrapped, 200 would reach the printer as operator -56.
    qint8 n() {
        const qint16 value = next().value<qint16>();
        if (value < -128 || value > 127)
            throw AutomationFailure("Value " + std::to_string(value) +
                                    " is out of range for a signed byte (-128..127).");
        return static_cast<qint8>(value);
    }
    double d() { return next().value<double>(); }
    qint64 x() { return next().value<qint64>(); }
    bool b() { return next().value<bool>(); }
    std::string s() { return ToSingleByte(next().value<QString>()); }

  private:
    const QVariant& next() { return values_.at(index_++); }
    const QList<QVariant>& values_;
    int index_ = 0;
};

inline QVariant V(bool v) {
    return QVariant::fromValue(v);
}
inline QVariant V(qint32 v) {
    return QVariant::fromValue(v);
}
inline QVariant V(quint8 v) {
    return QVariant::fromValue(v);
}
inline QVariant V(double v) {
    return QVariant::fromValue(v);
}
inline QVariant V(qint64 v) {
    return QVariant::fromValue(v);
}
inline QVariant V(const std::string& v) {
    return QVariant::fromValue(FromSingleByte(v));
}

template <class... T> Outputs Out(const T&... values) {
    return Outputs{V(values)...};
}

} // namespace automation

} // namespace fp
