/*
 * Ties ten window classes to the names by which the window registry can open them. Each call pairs
 * a class with its own name as a string and a dotted Turkish key, and the handles gathered in one
 * list go back to the caller. No window is created here; that happens later, when one is asked for
 * by name.
 */
#include "invoice/forms/CariPencereleri.h"

#include "invoice/forms/FCari.h"
#include "invoice/forms/FCariAylik.h"
#include "invoice/forms/FCariHareketIlaclar.h"
#include "invoice/forms/FCariHareketIslemleri.h"
#include "invoice/forms/FFatura.h"
#include "invoice/forms/FFaturaOwnerIade.h"
#include "invoice/forms/FFaturaSec.h"
#include "invoice/forms/FFaturaVadeGirisi.h"
#include "invoice/forms/FKrediKartiTahsilat.h"
#include "invoice/forms/FOrtalamaVadeOdemePlani.h"
#include "prescription/forms/KartAlanlari.h"
#include "ui/WindowRegistry.h"

THookRegistrations TCariPencereleri::Register()
{
    // The handles have to reach the caller, because a registration ends with its handle.
    THookRegistrations r;
    r << PencereKaydet<TFCari>(QStringLiteral("TFCari"), QStringLiteral("tanımlar.caritanımları"));
    r << PencereKaydet<TFFatura>(QStringLiteral("TFFatura"), QStringLiteral("alışlar.alışfaturası"));
    r << PencereKaydet<TFCariHareketIslemleri>(QStringLiteral("TFCariHareketIslemleri"),
                                               QStringLiteral("alışlar.carihareketişlemleri"));
    // The key need not be unique: four windows share this one, while the class name differs in
    // each call.
    r << PencereKaydet<TFCariAylik>(QStringLiteral("TFCariAylik"), QStringLiteral("alışlar.carihareketişlemleri"));
    r << PencereKaydet<TFFaturaVadeGirisi>(QStringLiteral("TFFaturaVadeGirisi"), QStringLiteral("alışlar.alışfaturası"));
    r << PencereKaydet<TFKrediKartiTahsilat>(QStringLiteral("TFKrediKartiTahsilat"),
                                             QStringLiteral("alışlar.carihareketişlemleri"));
    r << PencereKaydet<TFCariHareketIlaclar>(QStringLiteral("TFCariHareketIlaclar"),
                                             QStringLiteral("alışlar.carihareketişlemleri"));
    r << PencereKaydet<TFFaturaOwnerIade>(QStringLiteral("TFFaturaOwnerIade"), QStringLiteral("alışlar.alışiadefaturası"));
    r << PencereKaydet<TFFaturaSec>(QStringLiteral("TFFaturaSec"), QStringLiteral("alışlar.alışfaturası"));
    r << PencereKaydet<TFOrtalamaVadeOdemePlani>(QStringLiteral("TFOrtalamaVadeOdemePlani"),
                                                 QStringLiteral("alışlar.alışfaturası"));
    // A new window needs its include above and a line before this return.
    return r;
}
