/*
 * Builds the receiver of an invoice from a card in two steps: the texts are fetched from the
 * database in one go, then the card's class and the length of its number decide between person and
 * organisation. The two lambdas fill the identity fields for either case, and the name, address
 * and contact fields are set the same way for both.
 */
#include "invoice/UblAlici.h"

#include "common/ApplicationExceptions.h"
#include "data/Cari.h"
#include "data/Doktor.h"
#include "data/Hasta.h"
#include "data/Kurum.h"
#include "invoice/CariBaseService.h"

#include <QRegularExpression>

namespace UblAlici {

TUblAliciDto Olustur(TCariBaseService &s, const TCariBase *aCari)
{
    // For an organisation FirstName and FamilyName are left as the record's defaults.
    TUblAliciDto r;
    if (!aCari)
        throw Exception(QStringLiteral("Hesap Ünvanı Boş Geçilemez"));
    // The card's texts from the database functions, in one statement.
    static const QStringList fonksiyonlar{
        QStringLiteral("dbo.GetCariVkn({Id})"),     QStringLiteral("dbo.GetCariHesapUnvani({Id})"),
        QStringLiteral("dbo.GetCariAdres({Id})"),   QStringLiteral("dbo.GetIlce({Id})"),
        QStringLiteral("dbo.GetIl({Id})"),          QStringLiteral("dbo.GetVergiDairesi({Id})"),
        QStringLiteral("dbo.GetCariTelefon({Id})"), QStringLiteral("dbo.GetCariEmail({Id})")};
    // The answers are read by position below, so the order of the function list and the indexes of
    // d must change together.
    const QStringList d = s.ExecScalarDbFunctions(aCari->Id(), fonksiyonlar);
    const QString numara = d.at(0);
    auto kurum = [&] {
        r.IsPerson = false;
        r.VknTcStr = QStringLiteral("VKN");
        r.VknTc = numara;
    };
    auto sahis = [&](const QString &aNo, const QString &aAdi, const QString &aSoyadi) {
        r.IsPerson = true;
        r.VknTcStr = QStringLiteral("TCKN");
        r.VknTc = aNo;
        r.FirstName = aAdi;
        r.FamilyName = aSoyadi;
    };
    if (const auto *h = dynamic_cast<const THasta *>(aCari)) {
        // A patient is a person whatever the length of the number, which comes from the card
        // itself and not from the database function.
        sahis(h->TcKimlikNo(), h->Adi(), h->Soyadi());
    } else if (const auto *d = dynamic_cast<const TDoktor *>(aCari)) {
        if (numara.size() == 11)
            sahis(numara, d->Adi(), d->Soyadi());
        else
            kurum();
    } else if (const auto *c = dynamic_cast<const TCari *>(aCari)) {
        // Length alone decides here: 11 characters mean a person, anything else an organisation.
        if (numara.size() == 11) {
            const QStringList kelimeler =
                c->Yetkili().trimmed().split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
            if (kelimeler.isEmpty())
                throw Exception(QStringLiteral("Fatura kesilen carinin [Yetkili Kişi] alanı boş olamaz."));
            const QString soyadi = kelimeler.last();
            // The last word is the surname: "Ali Veli Can" gives "Ali Veli" and "Can". A single
            // word fills both names, so neither is empty.
            const QString adi = kelimeler.size() == 1 ? soyadi : kelimeler.mid(0, kelimeler.size() - 1).join(QLatin1Char(' '));
            sahis(numara, adi, soyadi);
        } else {
            kurum();
        }
    } else {
        kurum();
    }
    r.PartyName = d.at(1);
    // The street text is cut to its first 99 characters.
    r.StreetName = d.at(2).left(99);
    r.CitySubdivisionName = d.at(3);
    r.CityName = d.at(4);
    r.TaxScheme = d.at(5);
    r.Telephone = d.at(6);
    r.ElectronicMail = d.at(7);
    return r;
}

} // namespace UblAlici
