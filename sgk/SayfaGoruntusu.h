#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

// One element of a page as the snapshot script saw it. Texts a page did not
// give (a value of a div, the markup of an input) are empty.
struct TSayfaOgesi {
    QString Etiket;    // tag name, upper case ("INPUT", "SPAN")
    QString Id;
    QString Name;
    QString Type;      // form elements: "text", "hidden", "select-one", "checkbox"…
    QString Value;     // form elements
    QString ClassName;
    QString InnerText;
    QString InnerHtml; // empty for an element whose markup is over the script's bound
    bool Checked = false;
    int SelectedIndex = -1;
    QString SecilenMetin; // a selection list's selected option's text
};

// What one run of the snapshot script read from a page: the address, the
// source, the tables' cells, the forms' elements, every element with an id
// (document order), the definition texts ("dd") and the focused element's id.
// The readers of the channels are plain functions over it.
struct TSayfaGoruntusu {
    QString Adres;
    QString Kaynak;
    QString Odak;
    // table (document order) → row → cell text
    QList<QList<QStringList>> Tablolar;
    // form (document order) → its elements
    QList<QList<TSayfaOgesi>> Formlar;
    QList<TSayfaOgesi> IdliOgeler;
    QStringList Tanimlar;

    // The script's answer; an answer that is not its JSON raises
    // Exception("Sayfa okunamadı…").
    static TSayfaGoruntusu FromJson(const QByteArray &aJson);
};

// The fixed script whose answer (a JSON text) FromJson reads. It reads the
// page and never changes it.
const QString &SayfaGoruntusuBetigi();
