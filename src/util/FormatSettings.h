#pragma once

#include <QChar>
#include <QString>

namespace util {

// The user's regional settings for numbers, money and dates shown in the window and in the
// protocol and print times of the DANFE. Built once from the system locale; tests pin pt_BR.
struct FormatSettings {
    QChar decimalSeparator = QLatin1Char(',');
    QChar thousandSeparator = QLatin1Char('.');
    QChar dateSeparator = QLatin1Char('/');
    QChar timeSeparator = QLatin1Char(':');
    QString currencyString = QStringLiteral("R$");
    // 0 "$1", 1 "1$", 2 "$ 1", 3 "1 $".
    int currencyFormat = 2;
    // 0 "($1)" ... 9 "-$ 1" ... 15 "(1 $)", as the platform numbers them.
    int negCurrFormat = 9;
    int currencyDecimals = 2;
    QString shortDateFormat = QStringLiteral("dd/MM/yyyy");
    QString longTimeFormat = QStringLiteral("hh:mm:ss");

    static FormatSettings brasil();
    // From QLocale::system(); the bare C/POSIX locale gives the Brazilian settings.
    static FormatSettings fromSystem();

    static const FormatSettings& current();
    static void setCurrent(const FormatSettings& settings);
};

} // namespace util
