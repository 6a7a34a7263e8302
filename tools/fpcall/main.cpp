// fpcall: drives one automation object of the printer server by hand, over one bus
// connection, so that the object lives from the first line to the last (a busctl call would
// get a new connection, and so a new object, each time).
//
//   fpcall [--kenya]                  reads calls from standard input, one a line
//   fpcall CALL [; CALL ...]          or takes them from the command line
//
// A call is the method's name and its inputs, separated by blanks; a text with blanks goes in
// double quotes; Booleans are true/false; a byte may be given as a character (B, P).
// "help" lists the methods with their inputs.
// Example:  fpcall Init 1 9600 0 0 8 \; GetPrinterStatus true 0 0 0 0 0 0 \; GetLastErrorMessage

#include "AutomationContract.h"
#include "AutomationServer.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QTextStream>
#include <cstdio>
#include <iostream>
#include <string>

namespace {

QStringList SplitCall(const QString& line) {
    QStringList parts;
    QString current;
    bool quoted = false, any = false;
    for (QChar c : line) {
        if (c == '"') {
            quoted = !quoted;
            any = true;
        } else if (c.isSpace() && !quoted) {
            if (any) parts << current;
            current.clear();
            any = false;
        } else {
            current += c;
            any = true;
        }
    }
    if (any) parts << current;
    return parts;
}

bool ToValue(const QChar type, const QString& text, QVariant& value) {
    bool ok = true;
    switch (type.toLatin1()) {
    case 'i':
        value = QVariant::fromValue(text.toInt(&ok));
        break;
    case 'y':
        // A byte may be given as its character: B for the tax group, P for cash.
        if (text.size() == 1 && !text[0].isDigit())
            value = QVariant::fromValue(quint8(text[0].unicode()));
        else
            value = QVariant::fromValue(quint8(text.toUShort(&ok)));
        break;
    case 'n':
        value = QVariant::fromValue(text.toShort(&ok));
        break;
    case 'x':
        value = QVariant::fromValue(text.toLongLong(&ok));
        break;
    case 'd':
        value = QVariant::fromValue(text.toDouble(&ok));
        break;
    case 's':
        value = QVariant::fromValue(text);
        break;
    case 'b':
        ok = text == "true" || text == "false" || text == "1" || text == "0";
        value = QVariant::fromValue(text == "true" || text == "1");
        break;
    default:
        ok = false;
    }
    return ok;
}

QString Show(const QVariant& v) {
    if (v.metaType().id() == QMetaType::QString) return '"' + v.toString() + '"';
    if (v.metaType().id() == QMetaType::Bool) return v.toBool() ? "true" : "false";
    if (v.metaType().id() == QMetaType::UChar) return QString::number(v.value<uchar>());
    return v.toString();
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);
    bool kenya = false;
    if (!args.isEmpty() && args.first() == "--kenya") {
        kenya = true;
        args.removeFirst();
    }
    const QString service =
        QString::fromLatin1(kenya ? fpcontract::ServiceCSFP_KENYA : fpcontract::ServiceCSFP7140);
    const QString factory =
        QString::fromLatin1(kenya ? fpcontract::FactoryCSFP_KENYA : fpcontract::FactoryCSFP7140);
    const fp::InterfaceContract contract = fp::InterfaceContract::FromResource(
        kenya ? QStringLiteral(":/contract/FP7140.ICSFP_KENYA.xml")
              : QStringLiteral(":/contract/FP7140.ICSFP7140.xml"));

    QDBusConnection bus = QDBusConnection::sessionBus();
    QDBusMessage reply = bus.call(
        QDBusMessage::createMethodCall(service, factory, "FP7140.ClassFactory", "CreateInstance"),
        QDBus::Block, fpcontract::CallTimeoutMs);
    if (reply.type() != QDBusMessage::ReplyMessage) {
        std::fprintf(stderr, "fpcall: %s\n", qPrintable(reply.errorMessage()));
        return 1;
    }
    const QString path = reply.arguments().at(0).value<QDBusObjectPath>().path();
    std::fprintf(stderr, "fpcall: object %s\n", qPrintable(path));

    QStringList calls;
    if (!args.isEmpty()) {
        calls = args.join(' ').split(';', Qt::SkipEmptyParts);
    } else {
        std::string line;
        while (std::getline(std::cin, line))
            calls << QString::fromStdString(line);
    }

    int failures = 0;
    for (const QString& line : calls) {
        const QStringList parts = SplitCall(line.trimmed());
        if (parts.isEmpty() || parts.first().startsWith('#')) continue;
        if (parts.first() == "help") {
            for (const auto& m : contract.Methods())
                std::printf("%s (%s) -> (%s)\n", qPrintable(m.name), qPrintable(m.inputs),
                            qPrintable(m.outputs));
            continue;
        }
        const auto* method = contract.Find(parts.first());
        if (!method) {
            std::printf("%s: no such method (try help)\n", qPrintable(parts.first()));
            ++failures;
            continue;
        }
        if (parts.size() - 1 != method->inputs.size()) {
            std::printf("%s takes %lld inputs (%s)\n", qPrintable(method->name),
                        static_cast<long long>(method->inputs.size()), qPrintable(method->inputs));
            ++failures;
            continue;
        }
        QDBusMessage call =
            QDBusMessage::createMethodCall(service, path, contract.Name(), method->name);
        QList<QVariant> values;
        bool ok = true;
        for (int k = 0; k < method->inputs.size() && ok; ++k) {
            QVariant v;
            ok = ToValue(method->inputs[k], parts[k + 1], v);
            if (!ok)
                std::printf("%s: input %d is not of type %c\n", qPrintable(method->name), k + 1,
                            method->inputs[k].toLatin1());
            values << v;
        }
        if (!ok) {
            ++failures;
            continue;
        }
        call.setArguments(values);
        reply = bus.call(call, QDBus::Block, fpcontract::CallTimeoutMs);
        if (reply.type() != QDBusMessage::ReplyMessage) {
            std::printf("%s: failed: %s\n", qPrintable(method->name),
                        qPrintable(reply.errorMessage()));
            ++failures;
            continue;
        }
        QStringList shown;
        for (const QVariant& v : reply.arguments())
            shown << Show(v);
        std::printf("%s -> %s\n", qPrintable(method->name), qPrintable(shown.join(' ')));
        std::fflush(stdout);
    }

    QDBusMessage release =
        QDBusMessage::createMethodCall(service, factory, "FP7140.ClassFactory", "Release");
    release << QVariant::fromValue(QDBusObjectPath(path));
    bus.call(release);
    return failures == 0 ? 0 : 1;
}
