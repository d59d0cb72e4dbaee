/*
 * Shows one invoice by parsing its XML again with the parser of its wholesaler. The constructor
 * builds the tables, writes the XML to a temporary file, parses it into Kayitlar and fills the
 * totals, lines and payment plan from the record with the wanted number. Moving through the lines
 * calls seriGoster, which lists the packs of that line. Karekodlar then builds its texts from the
 * pack table, so it covers what is on screen.
 */
#include "wholesaler/forms/FEFaturaDetay.h"

#include "common/ApplicationExceptions.h"
#include "common/Tools.h"
#include "ui/FormResult.h"
#include "wholesaler/EFaturaParser.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QFormLayout>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSet>
#include <QSplitter>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

QTableWidget *tablo(QWidget *aUst, const QStringList &aBasliklar)
{
    auto *t = new QTableWidget(aUst);
    t->setColumnCount(int(aBasliklar.size()));
    t->setHorizontalHeaderLabels(aBasliklar);
    t->setEditTriggers(QAbstractItemView::NoEditTriggers);
    t->setSelectionBehavior(QAbstractItemView::SelectRows);
    return t;
}

// The table takes ownership of the item and deletes the one it replaces. Set sayi for numbers,
// which are aligned right.
void hucre(QTableWidget *t, int r, int c, const QString &s, bool sayi = false)
{
    auto *h = new QTableWidgetItem(s);
    if (sayi)
        h->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    t->setItem(r, c, h);
}

// Two decimals with a dot, whatever the system locale: 12.5 becomes "12.50".
QString iki(double d)
{
    return QString::number(d, 'f', 2);
}

// Rounds to a whole number for display only: 7.6 becomes "8".
QString tam(double d)
{
    return QString::number(d, 'f', 0);
}

} // namespace

TFEFaturaDetay::TFEFaturaDetay(const QString &aFirmaAdi, const QString &aFaturaTarihi, const QString &aFaturaNo,
                               const QByteArray &aFatXml, TCalisilacakEczaDepo aEczaDeposu, QWidget *aOwner)
    : TFRepoForm(aOwner), FFaturaNo(aFaturaNo)
{
    setWindowTitle(QStringLiteral("Fatura Detay"));
    auto *kok = new QVBoxLayout(this);
    auto *ust = new QFormLayout;
    kok->addLayout(ust);
    // Captures by reference, so it may only be used inside this constructor. It returns the field
    // so that the totals can be filled after parsing.
    const auto alan = [&](const QString &aEtiket, const QString &aDeger) {
        auto *e = new QLineEdit(aDeger, this);
        e->setReadOnly(true);
        ust->addRow(aEtiket, e);
        return e;
    };
    alan(QStringLiteral("Depo Adı"), aFirmaAdi);
    alan(QStringLiteral("Fatura Tarihi"), aFaturaTarihi);
    alan(QStringLiteral("Fatura No"), aFaturaNo);
    edtOrtVade = alan(QStringLiteral("Ortalama Vade Tarihi"), {});
    edtEczTutar = alan(QStringLiteral("Eczacı Fiyatı Toplamı"), {});
    edtKdv = alan(QStringLiteral("KDV Toplamı"), {});
    edtToplam = alan(QStringLiteral("Fatura Toplamı"), {});
    auto *bolme = new QSplitter(Qt::Vertical, this);
    kok->addWidget(bolme);
    Urunler = tablo(bolme, {QStringLiteral("Barkod"), QStringLiteral("Ürün Adı"), QStringLiteral("Miktar"),
                            QStringLiteral("Mal Fazlası"), QStringLiteral("Fiyat"), QStringLiteral("KDV"),
                            QStringLiteral("Eczacı Kârı"), QStringLiteral("Iskonto 1"), QStringLiteral("Iskonto 2"),
                            QStringLiteral("Iskonto 3"), QStringLiteral("Iskonto 4"), QStringLiteral("Tutar")});
    Seriler = tablo(bolme, {QStringLiteral("Sıra No"), QStringLiteral("Barkod"), QStringLiteral("Seri No"),
                            QStringLiteral("Miad Tarihi"), QStringLiteral("Parti No")});
    Vadeler = tablo(bolme, {QStringLiteral("#"), QStringLiteral("Ödeme Tarihi"), QStringLiteral("Ödeme Tutarı")});
    auto *kapat = new QPushButton(QStringLiteral("Kapat"), this);
    kok->addWidget(kapat, 0, Qt::AlignRight);
    connect(kapat, &QPushButton::clicked, this, [this] { SetModalResult(FormResultCode::Closed); });
    Seriler->setContextMenuPolicy(Qt::CustomContextMenu);
    // The position is in viewport coordinates, which is why rowAt takes it as it is and the menu
    // maps it through the viewport. A click below the last row opens no menu.
    connect(Seriler, &QWidget::customContextMenuRequested, this, [this](const QPoint &p) {
        if (Seriler->rowAt(p.y()) < 0)
            return;
        QMenu m(this);
        m.addAction(QStringLiteral("Ürün Karekod Kopyala"), this,
                    [this] { QApplication::clipboard()->setText(Karekodlar(false)); });
        m.addAction(QStringLiteral("Ürün Karekodları Kopyala"), this,
                    [this] { QApplication::clipboard()->setText(Karekodlar(true)); });
        m.exec(Seriler->viewport()->mapToGlobal(p));
    });
    // Connected before the lines are filled, so that selecting the first cell at the end also
    // loads the packs of the first line.
    connect(Urunler, &QTableWidget::currentCellChanged, this, [this](int r) { seriGoster(r); });

    // Read again through a short-lived file, as the import does.
    QDir().mkpath(TempXmlPath());
    const QString yol = TempXmlPath() + Tools::GenerateFilename(QStringLiteral(".xml"));
    {
        QFile f(yol);
        if (f.open(QIODevice::WriteOnly))
            f.write(aFatXml);
    }
    try {
        auto parser = TEFaturaParserFactory::Get(aEczaDeposu);
        // With no parser for the wholesaler, Kayitlar stays empty and the form opens with blank
        // totals and tables.
        if (parser) {
            // UBL text goes to the parser's returns method, other text to the wholesaler's own
            // invoice format.
            if (Tools::isXmlStringUbl(QString::fromUtf8(aFatXml)))
                parser->LoadAndParseIadeUblXml(yol, aEczaDeposu, aFaturaNo);
            else
                parser->LoadAndParseEFaturaXml(yol, aEczaDeposu, aFaturaNo);
            Kayitlar = parser->GetEFaturaAll();
        }
    } catch (...) {
        // Removed on this path too, so a failed parse leaves no copy of the invoice behind. The
        // error still reaches the caller.
        QFile::remove(yol);
        throw;
    }
    QFile::remove(yol);
    for (const TEFaturaDto &k : std::as_const(Kayitlar)) {
        // The XML may hold several invoices. Only the first record with this number is shown, and
        // the break below ends the search.
        if (k.FaturaNo != aFaturaNo)
            continue;
        edtOrtVade->setText(k.OrtVade.date().toString(Tools::ShortDateFormat()));
        edtEczTutar->setText(iki(k.EczTutar));
        edtKdv->setText(iki(k.KDVTutar));
        edtToplam->setText(iki(k.Toplam));
        Urunler->setRowCount(int(k.IlacItems.size()));
        for (int i = 0; i < k.IlacItems.size(); ++i) {
            const TEFaturaIlacItemDto &s = k.IlacItems.at(i);
            hucre(Urunler, i, 0, s.Barkod);
            hucre(Urunler, i, 1, s.Adi);
            hucre(Urunler, i, 2, tam(s.Miktar), true);
            hucre(Urunler, i, 3, tam(s.MalFazlasi), true);
            // Falls back to the second price when the first is zero: EtiketFiyati 0 and
            // DepocuFiyati 42.5 show "42.50".
            hucre(Urunler, i, 4, iki(s.EtiketFiyati != 0 ? s.EtiketFiyati : s.DepocuFiyati), true);
            hucre(Urunler, i, 5, tam(s.KdvOrani), true);
            hucre(Urunler, i, 6, iki(s.EczaciKarOrani), true);
            // The four discounts fill columns 7 to 10, which leaves column 11 for the line total.
            for (int j = 0; j < 4; ++j)
                hucre(Urunler, i, 7 + j, iki(s.Iskonto[j]), true);
            hucre(Urunler, i, 11, iki(s.Tutar), true);
        }
        // One row per payment date: a later entry for a date already seen is skipped and its
        // amount is not added. Two entries for one day and one for another give two rows, numbered
        // 1 and 2.
        QSet<QDate> gorulen;
        for (const auto &v : k.VadeselDagilimItems) {
            if (gorulen.contains(v.OdemeTarihi.date()))
                continue;
            gorulen.insert(v.OdemeTarihi.date());
            const int r = Vadeler->rowCount();
            Vadeler->insertRow(r);
            hucre(Vadeler, r, 0, QString::number(r + 1), true);
            hucre(Vadeler, r, 1, v.OdemeTarihi.date().toString(Tools::ShortDateFormat()));
            hucre(Vadeler, r, 2, iki(v.OdemeTutari), true);
        }
        break;
    }
    // Changes the current cell and so runs seriGoster(0). An invoice without lines leaves the pack
    // table empty.
    if (Urunler->rowCount() > 0)
        Urunler->setCurrentCell(0, 0);
    resize(900, 640);
}

// aSatir is used directly as an index into IlacItems, so the line table must keep the order of the
// parsed list. Sorting that table would show the packs of another line.
void TFEFaturaDetay::seriGoster(int aSatir)
{
    // Cleared first, so that a row of -1 or one past the end leaves an empty table instead of the
    // previous line's packs.
    Seriler->setRowCount(0);
    for (const TEFaturaDto &k : std::as_const(Kayitlar)) {
        if (k.FaturaNo != FFaturaNo || aSatir < 0 || aSatir >= k.IlacItems.size())
            continue;
        const auto &seriler = k.IlacItems.at(aSatir).SeriItems;
        Seriler->setRowCount(int(seriler.size()));
        for (int i = 0; i < seriler.size(); ++i) {
            const TEFaturaSeriNoItemDto &s = seriler.at(i);
            hucre(Seriler, i, 0, QString::number(i + 1), true);
            hucre(Seriler, i, 1, s.Barkod);
            hucre(Seriler, i, 2, s.SeriNo);
            hucre(Seriler, i, 3, s.MiadTarihi.date().toString(Tools::ShortDateFormat()));
            hucre(Seriler, i, 4, s.PartiNo);
            // The cell text follows the display format, so the full expiry value is kept on the
            // first column's item for Karekodlar to read back.
            Seriler->item(i, 0)->setData(Qt::UserRole, s.MiadTarihi);
        }
        break;
    }
}

QString TFEFaturaDetay::Karekodlar(bool aHepsi) const
{
    QStringList satirlar;
    for (int r = 0; r < Seriler->rowCount(); ++r) {
        // Without aHepsi only the current row is taken. If no row is current, currentRow is -1,
        // nothing matches and the result is an empty string.
        if (!aHepsi && r != Seriler->currentRow())
            continue;
        const QDateTime miad = Seriler->item(r, 0)->data(Qt::UserRole).toDateTime();
        // The expiry goes in as two digits each for year, month and day, so one in March 2027
        // begins with "2703".
        satirlar << Tools::KarekodOlustur(Seriler->item(r, 1)->text(), Seriler->item(r, 2)->text(),
                                          Seriler->item(r, 4)->text(), miad.date().toString(QStringLiteral("yyMMdd")),
                                          QStringLiteral("-"));
    }
    return satirlar.join(QStringLiteral("\r\n"));
}
