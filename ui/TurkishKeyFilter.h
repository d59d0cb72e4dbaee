#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

class QWidget;

// Turkish letter case by the program's own table: a–h, j–z, i→İ, ı→I, ç, ğ,
// ö, ş, ü and back; every other character stays as it is (unlike QLocale,
// which maps further letters).
QString TurkUpperCase(const QString &aText);
QString TurkLowerCase(const QString &aText);

// The keyboard filter of a window: letters typed (or committed by an input
// method) in its controls come out in Turkish upper case, in lower case while
// Shift is held. Password, amount, web-address and barcode fields (those a
// scan reader reads) and the windows that host web pages keep what is typed; a button edit that does not opt out
// turns a typed "." into the decimal separator and keeps the letters' case.
// Applying it twice gives the same result.
class TTurkishKeyFilter : public QObject {
    Q_OBJECT
public:
    // Filters the keys typed inside aForm (a child of it; installed on the application).
    explicit TTurkishKeyFilter(QWidget *aForm);
    ~TTurkishKeyFilter() override;

    // The text aText typed into aControl becomes, with Shift held or not.
    static QString ConvertTypedText(const QWidget *aControl, const QString &aText, bool aShift);
    // Class names of the windows that host web pages.
    static const QStringList &WebPageWindows();

protected:
    bool eventFilter(QObject *aWatched, QEvent *aEvent) override;

private:
    QPointer<QWidget> m_form;
};
