#pragma once

#include <QList>
#include <QMetaType>
#include <QString>
#include <QVariant>

#include <functional>

// A list as one sheet of an Excel workbook: the captions in bold on the
// first row, then the rows, written in libxlsxwriter's constant-memory mode
// (one row in memory at a time), so a list of any length fits. Numbers stay
// numbers in their columns' formats, dates are dates. The file is written
// under a temporary name and put in place whole; raises Exception with the
// file named when it cannot be written.
namespace TabloXlsx {

struct TKolon {
    QString Baslik;
    QMetaType::Type Tipi = QMetaType::QString;
    int Ondalik = 2;        // numbers of type Double
    double Genislik = 15;   // in characters
    bool Kalin = false;
};

// The value of cell (aRow, aColumn); rows are asked in order, each once.
using TDeger = std::function<QVariant(int aRow, int aColumn)>;

// aToplamlar: a footer row under the list (empty text: none), e.g. the
// grid's sums; empty list: no footer.
void Yaz(const QString &aFile, const QString &aSayfaAdi, const QList<TKolon> &aKolonlar, int aSatirSayisi,
         const TDeger &aDeger, const QStringList &aToplamlar = {});

} // namespace TabloXlsx
