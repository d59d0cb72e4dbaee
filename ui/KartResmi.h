#pragma once

#include "common/ApplicationConsts.h"

#include <QByteArray>
#include <QObject>

#include <functional>

class QFormLayout;
class TNorvik_cxImage;

// The card's picture (imgFotograf) with the buttons "Yükle", "Yapıştır" and
// "Temizle". A card without a picture shows the placeholder of its kind,
// which is never stored as the card's picture.
class TKartResmi : public QObject {
    Q_OBJECT
public:
    TKartResmi(QFormLayout *aLayout, TImageKind aTur, std::function<void()> aDegisti);

    TNorvik_cxImage *imgFotograf = nullptr;
    // The stored picture of a loaded or new card (empty: the placeholder).
    void Goster(const QByteArray &aResim);
    // What the card stores: the picture as it was loaded or read, empty while
    // the placeholder is shown.
    QByteArray Fotograf() const { return FResim; }
    bool Bos() const { return FResim.isEmpty(); }

    // False (and the picture unchanged) when the file is no readable picture.
    bool DosyadanYukle(const QString &aDosya);
    void Yapistir();
    void Temizle();

private:
    void btnLoadPictureClick();

    TImageKind FTur;
    QByteArray FResim;
    std::function<void()> FDegisti;
};
