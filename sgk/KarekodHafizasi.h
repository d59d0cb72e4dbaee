#pragma once

#include "stock/StokDtos.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

class TReceteService;
class TStokService;

// A data-matrix code remembered with a prescription, and its product's name.
struct TKarekodHafizasiDto {
    TKarekodHafizasiDto() = default;
    TKarekodHafizasiDto(QString aKarekod, QString aUrunAdi) : Karekod(std::move(aKarekod)), UrunAdi(std::move(aUrunAdi)) {}
    QString Karekod;
    QString UrunAdi;
};

// The rules of the two windows that fill Medula's data-matrix box
// ("form1:textarea1", one code a line): the codes remembered with a
// prescription, the codes of one product in the box, and what each
// window's answer makes of the box.
class TKarekodHafizasi {
public:
    // A product's id and name by a barcode; Id 0 when no product has it.
    struct TUrun {
        int Id = 0;
        QString Adi;
    };
    using TUrunBul = std::function<TUrun(const QString &aBarkod)>;
    // Looks products up by any of their barcodes (TStokService).
    static TUrunBul UrunBulucu(TStokService &aStoklar);

    // The remembered codes whose barcode a product has, each once (letter
    // case ignored), trimmed, in their order.
    static QList<TKarekodHafizasiDto> HafizaListesi(const QString &aHafiza, const TUrunBul &aUrunBul);
    // The memory of a stored prescription; empty when there is none.
    static QList<TKarekodHafizasiDto> HafizaListesi(TReceteService &aReceteler, TStokService &aStoklar, int aReceteId);

    // The codes of the box that belong to the product aStokId and carry
    // barcode, serial and batch.
    static QList<TSeriMiadDto> ListelenenKarekodlar(const QString &aKutu, int aStokId, const TUrunBul &aUrunBul);
    // A pack's code as the window writes it (separator "-").
    static QString Karekod(const TSeriMiadDto &aSeri);

    // The answer's text: each code followed by CR LF.
    static QString SecilenlerMetni(const QStringList &aKarekodlar);
    // The memory window's answer goes before the box's text.
    static QString OncekileriEkle(const QString &aKutu, const QString &aSecilenler);
    // The operations window's answer: appended after CR LF (aListeyeEkle),
    // else it replaces every line of the box whose barcode is aStokId's.
    static QString IslemSonucunuUygula(const QString &aKutu, int aStokId, const TUrunBul &aUrunBul,
                                       const QString &aSecilenler, bool aListeyeEkle);
};
