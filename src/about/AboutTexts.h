#pragma once

#include <QString>

// The fixed captions of the about window.
namespace about::texts {

inline const QString Title = QStringLiteral(u"درباره برنامه");
// Followed by the version numbers.
inline const QString VersionWord = QStringLiteral(u"نگارش ");
inline const QString Ok = QStringLiteral(u"تاييد");

inline const QString Description = QStringLiteral(u"اين برنامه را گروه ولمورا تهيه کرده است.");
// The acknowledgement: its first line, then the sources of the sayings and the
// people who compiled or edited them (the contributors of the sayings).
inline const QString Thanks = QStringLiteral(u"با سپاس از گردآورندگان سخنان اين برنامه:");
inline const QString ThanksList = QStringLiteral(u"على‌اکبر دهخدا (امثال و حکم)، سيد رضى (نهج‌البلاغه)، ابوالقاسم "
                                                 u"پاينده (نهج‌الفصاحه)، "
                                                 u"محمدباقر مجلسى (بحارالانوار) و ويراستاران ديوان‌هاى شاعران: "
                                                 u"محمدعلى فروغى، محمد قزوينى، "
                                                 u"ژول مل، رينولد نيکلسون، حسن وحيد دستگردى و ابوالفتح اعتصامى.");
inline const QString Disclaimer = QStringLiteral(u"پخش اين برنامه رايگان و براى همه آزاد است. خوشحال مى‌شويم نظرها و "
                                                 u"پيشنهادهاى خود را "
                                                 u"با ما در ميان بگذاريد.");

} // namespace about::texts
