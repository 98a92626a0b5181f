// The texts of the built-in language table. Rows are data: one English key, then its Ukrainian and
// Russian text. A key that is appended to something (a file name) keeps its leading blank in every
// language, and line breaks stay where the English has them.
#include "engine/LanguageTable.h"

#include <array>

namespace {

constexpr std::array kRows = {
    LanguageTableRow{"English", "Англійська", "Английский"},
    LanguageTableRow{"Ukrainian", "Українська", "Украинский"},
    LanguageTableRow{"Russian", "Російська", "Русский"},
    // The product name reads the same in every language.
    LanguageTableRow{"Trimora", "", ""},
    LanguageTableRow{"File", "Файл", "Файл"},
    LanguageTableRow{"Edit", "Правка", "Правка"},
    LanguageTableRow{"Create", "Створити", "Создать"},
    LanguageTableRow{"Open", "Відкрити", "Открыть"},
    LanguageTableRow{"Save", "Зберегти", "Сохранить"},
    LanguageTableRow{"Save as", "Зберегти як", "Сохранить как"},
    // Writes the stock left over after the main scheme.
    LanguageTableRow{"Save excesses", "Зберегти залишки", "Сохранить остатки"},
    // Parts lists as CSV files, and the files opened last.
    LanguageTableRow{"Import parts list...", "Імпортувати список деталей...",
                     "Импортировать список деталей..."},
    LanguageTableRow{"Import stock list...", "Імпортувати список листів...",
                     "Импортировать список листов..."},
    LanguageTableRow{"Export parts list...", "Експортувати список деталей...",
                     "Экспортировать список деталей..."},
    LanguageTableRow{"Export stock list...", "Експортувати список листів...",
                     "Экспортировать список листов..."},
    LanguageTableRow{"Can't import the list", "Не вдалося імпортувати список",
                     "Не удалось импортировать список"},
    // The kinds of file the file dialogs offer; the name patterns follow in brackets.
    LanguageTableRow{"Scheme files", "Файли схем", "Файлы раскроев"},
    LanguageTableRow{"CSV files", "Файли CSV", "Файлы CSV"},
    LanguageTableRow{"Recent files", "Останні файли", "Последние файлы"},
    LanguageTableRow{"File not found", "Файл не знайдено", "Файл не найден"},
    LanguageTableRow{"It is removed from the recent files.", "Його вилучено з останніх файлів.",
                     "Он удалён из последних файлов."},
    LanguageTableRow{"User manual", "Посібник користувача", "Руководство пользователя"},
    LanguageTableRow{"Exit", "Вихід", "Выход"},
    LanguageTableRow{"Scheme", "Схема", "Раскрой"},
    LanguageTableRow{"Show info", "Показати інформацію", "Показать информацию"},
    LanguageTableRow{"Generate", "Згенерувати", "Сгенерировать"},
    LanguageTableRow{"Clear", "Очистити", "Очистить"},
    LanguageTableRow{"Print", "Друк", "Печать"},
    LanguageTableRow{"Options", "Параметри", "Параметры"},
    LanguageTableRow{"Language", "Мова", "Язык"},
    LanguageTableRow{"Windows", "Вікна", "Окна"},
    LanguageTableRow{"Scheme Generator", "Генератор схем", "Генератор раскроев"},
    LanguageTableRow{"Formats Library", "Бібліотека форматів", "Библиотека форматов"},
    LanguageTableRow{"Scheme Info", "Інформація про схему", "Информация о раскрое"},
    LanguageTableRow{"About", "Про програму", "О программе"},
    LanguageTableRow{"Help", "Довідка", "Справка"},
    LanguageTableRow{"Online help", "Довідка в Інтернеті", "Справка в Интернете"},
    LanguageTableRow{"Width of cut", "Ширина різу", "Ширина реза"},
    LanguageTableRow{"Input formats", "Вхідні листи", "Исходные листы"},
    LanguageTableRow{"Output formats", "Вихідні листи", "Требуемые листы"},
    LanguageTableRow{"Select all", "Вибрати всі", "Выбрать все"},
    LanguageTableRow{"Select", "Вибрати", "Выбрать"},
    LanguageTableRow{"Rotate", "Поворот", "Поворот"},
    LanguageTableRow{"yes", "так", "да"},
    LanguageTableRow{"no", "ні", "нет"},
    LanguageTableRow{"Quantity", "Кількість", "Количество"},
    LanguageTableRow{"Insert before", "Вставити перед", "Вставить перед"},
    LanguageTableRow{"Insert after", "Вставити після", "Вставить после"},
    LanguageTableRow{"Add", "Додати", "Добавить"},
    LanguageTableRow{"Delete", "Видалити", "Удалить"},
    LanguageTableRow{"Generate Sheets", "Згенерувати листи", "Сгенерировать листы"},
    LanguageTableRow{"Add to library", "Додати до бібліотеки", "Добавить в библиотеку"},
    LanguageTableRow{"Main Scheme", "Головна схема", "Главный раскрой"},
    LanguageTableRow{"Off-cuts", "Відходи", "Отходы"},
    LanguageTableRow{"Maximal quantity", "Максимальна кількість", "Максимальное количество"},
    LanguageTableRow{"Maximal quantities", "Максимальні кількості", "Максимальные количества"},
    LanguageTableRow{"Scrap", "Обрізок", "Обрезок"},
    LanguageTableRow{"Output format", "Формат", "Формат"},
    // Followed by a blank and the largest number allowed.
    LanguageTableRow{"You must type non-negative number no more than",
                     "Потрібно ввести невід’ємне число, не більше ніж",
                     "Необходимо ввести неотрицательное число, не больше"},
    LanguageTableRow{"Set quantity by min", "Встановити к-сть за мін", "Установить к-во по мин"},
    LanguageTableRow{"Set quantity by norm", "Встановити к-сть за норм", "Установить к-во по норм"},
    LanguageTableRow{"Set quantity by max", "Встановити к-сть за макс", "Установить к-во по макс"},
    LanguageTableRow{"Rotate format", "Повернути формат", "Повернуть формат"},
    LanguageTableRow{"Rotate cut", "Повернути різ", "Повернуть рез"},
    LanguageTableRow{"Error", "Помилка", "Ошибка"},
    LanguageTableRow{"Warning", "Попередження", "Предупреждение"},
    // A value a box refuses: %1 is the field, %2 the value as typed (quoted when it is no number),
    // %3 and %4 the limits.
    LanguageTableRow{"%1: %2 is not a whole number", "%1: %2 — не ціле число", "%1: %2 — не целое число"},
    LanguageTableRow{"%1: %2 is not a number", "%1: %2 — не число", "%1: %2 — не число"},
    LanguageTableRow{"%1: %2 is not between %3 and %4", "%1: %2 не в межах від %3 до %4",
                     "%1: %2 вне пределов от %3 до %4"},
    // A piece label: %2 is the limit, %3 the characters given.
    LanguageTableRow{"%1: at most %2 characters (%3 typed)", "%1: не більше %2 символів (введено %3)",
                     "%1: не более %2 символов (введено %3)"},
    LanguageTableRow{"%1: %2 contains a control character", "%1: %2 містить керівний символ",
                     "%1: %2 содержит управляющий символ"},
    // An invisible mark that reverses the reading order of the text around it.
    LanguageTableRow{"%1: %2 contains a text direction mark", "%1: %2 містить знак напрямку тексту",
                     "%1: %2 содержит знак направления текста"},
    LanguageTableRow{"%1: none is chosen", "%1: нічого не вибрано", "%1: ничего не выбрано"},
    // The boxes of a format panel as the messages name them.
    LanguageTableRow{"Width", "Ширина", "Ширина"},
    LanguageTableRow{"Height", "Висота", "Высота"},
    LanguageTableRow{"Edge trim", "Обрізка краю", "Обрезка края"},
    LanguageTableRow{"Minimal quantity", "Мінімальна кількість", "Минимальное количество"},
    LanguageTableRow{"Are you sure you want to replace current main Scheme?",
                     "Ви впевнені, що хочете замінити поточну головну схему?",
                     "Вы уверены, что хотите заменить текущий главный раскрой?"},
    // A failed write: the path in quotes, then the system's reason ("Permission denied") or one of
    // the two reasons below.
    LanguageTableRow{"Can't open file for writing: %1 (%2)", "Не вдається відкрити файл для запису: %1 (%2)",
                     "Не удаётся открыть файл для записи: %1 (%2)"},
    LanguageTableRow{"another save of this file is under way", "інше збереження цього файлу ще триває",
                     "другое сохранение этого файла ещё идёт"},
    LanguageTableRow{"Can't open file", "Не вдається відкрити файл", "Не удаётся открыть файл"},
    // Why a folder or a device chosen as a file was not read or written: shown after its path.
    LanguageTableRow{"not a regular file", "це не звичайний файл", "это не обычный файл"},
    // Appended to a file name, hence the leading blank.
    LanguageTableRow{" was changed\nSave changes before closing?",
                     " було змінено\nЗберегти зміни перед закриттям?",
                     " был изменён\nСохранить изменения перед закрытием?"},
    LanguageTableRow{"Main Scheme info", "Інформація про головну схему", "Информация о главном раскрое"},
    LanguageTableRow{"Input format", "Вхідний лист", "Исходный лист"},
    LanguageTableRow{"Used format", "Використаний формат", "Использованный формат"},
    LanguageTableRow{"Number of schemes", "Кількість схем", "Количество раскроев"},
    LanguageTableRow{"Maximal off-cuts(%)", "Максимальні відходи (%)", "Максимальные отходы (%)"},
    LanguageTableRow{"Use full quantity", "Використовувати повну кількість",
                     "Использовать полное количество"},
    LanguageTableRow{"Stop if found", "Зупинити, якщо знайдено", "Остановить, если найдено"},
    LanguageTableRow{"Use nonselected input formats", "Використовувати невибрані вхідні листи",
                     "Использовать невыбранные исходные листы"},
    LanguageTableRow{"Additional post-processing", "Додаткова післяобробка", "Дополнительная постобработка"},
    LanguageTableRow{"Use nonselected output formats", "Використовувати невибрані вихідні листи",
                     "Использовать невыбранные требуемые листы"},
    LanguageTableRow{"Generate Schemes", "Згенерувати схеми", "Сгенерировать раскрои"},
    LanguageTableRow{"Stop", "Зупинити", "Остановить"},
    LanguageTableRow{"Scheme options", "Параметри схеми", "Параметры раскроя"},
    LanguageTableRow{"Sheet options", "Параметри листа", "Параметры листа"},
    LanguageTableRow{"General options", "Загальні параметри", "Общие параметры"},
    LanguageTableRow{"Set as main Scheme", "Зробити головною схемою", "Сделать главным раскроем"},
    LanguageTableRow{"Add to main Scheme", "Додати до головної схеми", "Добавить в главный раскрой"},
    LanguageTableRow{"Analyzed", "Проаналізовано", "Проанализировано"},
    LanguageTableRow{"Found", "Знайдено", "Найдено"},
    LanguageTableRow{"Quantity of Sheets", "Кількість листів", "Количество листов"},
    LanguageTableRow{"Generated Scheme info", "Інформація про згенеровану схему",
                     "Информация о сгенерированном раскрое"},
    // The generator window's optimizer: its button, its time limit and the words of its progress
    // ("Time: 3 / 10 s", "Sheets used: 12", every sheet counted, where "Quantity of Sheets" counts the
    // entries of a scheme); "s" stands for seconds after a number.
    LanguageTableRow{"Optimize", "Оптимізувати", "Оптимизировать"},
    LanguageTableRow{"Time limit (s)", "Обмеження часу (с)", "Ограничение времени (с)"},
    LanguageTableRow{"Time", "Час", "Время"},
    LanguageTableRow{"s", "с", "с"},
    LanguageTableRow{"Sheets used", "Використано листів", "Использовано листов"},
    LanguageTableRow{"Add to input formats", "Додати до вхідних листів", "Добавить в исходные листы"},
    LanguageTableRow{"Add to output formats", "Додати до вихідних листів", "Добавить в требуемые листы"},
    LanguageTableRow{"Cut quantity", "Вирізана кількість", "Вырезанное количество"},
    LanguageTableRow{"Used quantity", "Використана кількість", "Использованное количество"},
    LanguageTableRow{"Close window", "Закрити вікно", "Закрыть окно"},
    // Undo and Redo menu items: "Undo" and "Redo" followed by a blank and the name of the step.
    // The names of the steps are written to follow those words in every language.
    LanguageTableRow{"Undo", "Скасувати", "Отменить"},
    LanguageTableRow{"Redo", "Повторити", "Повторить"},
    LanguageTableRow{"Change size", "зміну розміру", "изменение размера"},
    LanguageTableRow{"Change quantity", "зміну кількості", "изменение количества"},
    LanguageTableRow{"Change edge trim", "зміну обрізки краю", "изменение обрезки края"},
    LanguageTableRow{"Change selection", "зміну вибору", "изменение выбора"},
    LanguageTableRow{"Change rotation", "зміну дозволу повороту", "изменение разрешения поворота"},
    LanguageTableRow{"Select all rows", "вибір усіх рядків", "выбор всех строк"},
    LanguageTableRow{"Set quantities", "встановлення кількостей", "установку количеств"},
    LanguageTableRow{"Add row", "додавання рядка", "добавление строки"},
    LanguageTableRow{"Delete row", "видалення рядка", "удаление строки"},
    LanguageTableRow{"Move row", "переміщення рядка", "перемещение строки"},
    LanguageTableRow{"Add formats from library", "додавання форматів з бібліотеки",
                     "добавление форматов из библиотеки"},
    LanguageTableRow{"Change width of cut", "зміну ширини різу", "изменение ширины реза"},
    LanguageTableRow{"Import list", "імпорт списку", "импорт списка"},
    LanguageTableRow{"Set main Scheme", "встановлення головної схеми", "установку главного раскроя"},
    LanguageTableRow{"Add sheets to main Scheme", "додавання листів до головної схеми",
                     "добавление листов в главный раскрой"},
    LanguageTableRow{"Remove sheet", "видалення листа", "удаление листа"},
    LanguageTableRow{"Clear main Scheme", "очищення головної схеми", "очистку главного раскроя"},
    LanguageTableRow{"Change sheet count", "зміну кількості листів", "изменение количества листов"},
    LanguageTableRow{"Move piece", "переміщення формату", "перемещение формата"},
    LanguageTableRow{"Turn piece", "поворот формату", "поворот формата"},
    LanguageTableRow{"Swap pieces", "обмін форматів місцями", "обмен форматов местами"},
    LanguageTableRow{"Change cut order", "зміну порядку різів", "изменение порядка резов"},
    LanguageTableRow{"Delete piece", "видалення формату", "удаление формата"},
    // Why a search cannot start.
    LanguageTableRow{"There is no selected input format.", "Немає жодного вибраного вхідного листа.",
                     "Нет ни одного выбранного исходного листа."},
    LanguageTableRow{"The selected input formats have no quantity left.",
                     "Вибраних вхідних листів не залишилося.", "Выбранных исходных листов не осталось."},
    LanguageTableRow{"There is no selected output format.", "Немає жодного вибраного вихідного листа.",
                     "Нет ни одного выбранного требуемого листа."},
    LanguageTableRow{"The selected output formats have no quantity left.",
                     "Вибраних вихідних листів не залишилося.", "Выбранных требуемых листов не осталось."},
    // Follows "Output format" and the piece's size ("Output format 720 X 560 fits no ...").
    LanguageTableRow{" fits no selected input format", " не вміщується на жодному вибраному вхідному листі",
                     " не помещается ни на одном выбранном исходном листе"},
    // Followed by a blank and a percentage.
    LanguageTableRow{"The off-cuts of this job cannot be lower than",
                     "Відходи цього завдання не можуть бути меншими ніж",
                     "Отходы этого задания не могут быть меньше"},
    // While a search runs; followed by ": " and a percentage.
    LanguageTableRow{"Best off-cuts so far", "Найменші відходи поки що", "Наименьшие отходы пока"},
    LanguageTableRow{"The results were dropped because the formats changed",
                     "Результати відкинуто, бо формати змінилися",
                     "Результаты отброшены, так как форматы изменились"},
    // Sheets whose pieces do not fit: a list of "Sheet 2: Pieces that do not fit: 3" lines under
    // the first text, then one of the questions.
    LanguageTableRow{"Sheet", "Лист", "Лист"},
    LanguageTableRow{"Pieces that do not fit", "Формати, що не вміщуються", "Не помещающиеся форматы"},
    LanguageTableRow{
        "Some sheets hold pieces that do not fit:", "Деякі листи містять формати, що не вміщуються:",
        "Некоторые листы содержат не помещающиеся форматы:"},
    LanguageTableRow{"Save anyway?", "Все одно зберегти?", "Всё равно сохранить?"},
    LanguageTableRow{"Print anyway?", "Все одно надрукувати?", "Всё равно напечатать?"},
    LanguageTableRow{"Set as main Scheme anyway?", "Все одно зробити головною схемою?",
                     "Всё равно сделать главным раскроем?"},
    // In the information window and the printout, instead of a used format larger than the sheet.
    LanguageTableRow{"Pieces do not fit", "Формати не вміщуються", "Форматы не помещаются"},
    // Beside "Quantity of Sheets", which counts sheet patterns: the sheets a scheme cuts, every copy
    // of a pattern counted.
    LanguageTableRow{"Boards to cut", "Листів до розкрою", "Листов к раскрою"},
    // After a cut quantity: "8 (not cut: 4)", pieces that lie on a sheet but do not fit there.
    LanguageTableRow{"not cut", "не вирізано", "не вырезано"},
    LanguageTableRow{"This sheet's cut tree nests too deeply to be edited piece by piece; it is "
                     "shown as a drawing, and every piece of it is kept, saved and printed.",
                     "Дерево різів цього листа надто глибоке, щоб редагувати його по одному формату; "
                     "лист показано як малюнок, і кожен його формат зберігається, записується й друкується.",
                     "Дерево резов этого листа слишком глубокое, чтобы редактировать его по одному формату; "
                     "лист показан как рисунок, и каждый его формат сохраняется, записывается и печатается."},
    // In the status bar after a hand edit; followed by ": " and the number.
    LanguageTableRow{"Pieces removed from the sheet", "Формати, зняті з листа", "Форматы, снятые с листа"},
    LanguageTableRow{"Area", "Площа", "Площадь"},
    LanguageTableRow{"Page", "Сторінка", "Страница"},
    // The name a user gives a piece format.
    LanguageTableRow{"Label", "Назва", "Название"},
    // The saw's cuts of a sheet or a scheme: "Cuts: 12, cut length: 9520".
    LanguageTableRow{"Cuts", "Різи", "Резы"},
    LanguageTableRow{"cut length", "довжина різів", "длина резов"},
    // The information window's figure beside "Cuts".
    LanguageTableRow{"Cut length", "Довжина різів", "Длина резов"},
    // The columns of the cut list printed beside a sheet.
    LanguageTableRow{"No.", "№", "№"},
    LanguageTableRow{"Direction", "Напрямок", "Направление"},
    LanguageTableRow{"Position", "Положення", "Положение"},
    LanguageTableRow{"Length", "Довжина", "Длина"},
    LanguageTableRow{"vertical", "вертикальний", "вертикальный"},
    LanguageTableRow{"horizontal", "горизонтальний", "горизонтальный"},
    LanguageTableRow{"edge trim", "обрізка краю", "обрезка края"},
    // Under a printed drawing whose cut numbers could not all be placed: followed by ": " and the
    // numbers, or by ": " and how many cuts, then by " (see the list)".
    LanguageTableRow{"Cut numbers not on the drawing", "Номери різів, яких немає на малюнку",
                     "Номера резов, которых нет на рисунке"},
    LanguageTableRow{"Cuts whose numbers are not on the drawing", "Різи, номерів яких немає на малюнку",
                     "Резы, номеров которых нет на рисунке"},
    LanguageTableRow{"see the list", "див. список", "см. список"},
    // A sheet's further printed pages: "Sheet 3 — 2800 X 2070 (continued)"; the last line of a
    // list that goes on there.
    LanguageTableRow{"continued", "продовження", "продолжение"},
    LanguageTableRow{"continued on the next page", "продовження на наступній сторінці",
                     "продолжение на следующей странице"},
    // Piece stickers: the labels dialog, the sticker texts and the layout's complaints.
    LanguageTableRow{"Labels...", "Наліпки...", "Наклейки..."},
    LanguageTableRow{"Piece stickers", "Наліпки на деталі", "Наклейки на детали"},
    LanguageTableRow{"Sticker sheet", "Аркуш наліпок", "Лист наклеек"},
    LanguageTableRow{"Custom", "Власний", "Свой"},
    // The unit after a sticker's size: "70 × 37 mm".
    LanguageTableRow{"mm", "мм", "мм"},
    LanguageTableRow{"Columns", "Стовпці", "Столбцы"},
    LanguageTableRow{"Rows", "Рядки", "Строки"},
    LanguageTableRow{"Side margins, mm", "Бічні поля, мм", "Боковые поля, мм"},
    LanguageTableRow{"Top and bottom margins, mm", "Верхнє і нижнє поля, мм", "Верхнее и нижнее поля, мм"},
    LanguageTableRow{"Gap between columns, mm", "Проміжок між стовпцями, мм", "Промежуток между столбцами, мм"},
    LanguageTableRow{"Gap between rows, mm", "Проміжок між рядками, мм", "Промежуток между строками, мм"},
    LanguageTableRow{"Outline each sticker", "Обвести кожну наліпку", "Обвести каждую наклейку"},
    // "Sheet 2 · cut 7": the cut of the sheet's cut list that frees the piece.
    LanguageTableRow{"cut", "різ", "рез"},
    LanguageTableRow{"A sticker grid has 1 to 40 columns and 1 to 40 rows",
                     "Сітка наліпок має від 1 до 40 стовпців і від 1 до 40 рядків",
                     "Сетка наклеек имеет от 1 до 40 столбцов и от 1 до 40 строк"},
    LanguageTableRow{"Margins and gaps cannot be negative", "Поля і проміжки не можуть бути від'ємними",
                     "Поля и промежутки не могут быть отрицательными"},
    LanguageTableRow{"The sticker grid does not fit the paper", "Сітка наліпок не вміщується на аркуші",
                     "Сетка наклеек не помещается на листе"},
    LanguageTableRow{"per sticker, at least", "на наліпку, потрібно щонайменше", "на наклейку, нужно не меньше"},
    // Under a found scheme that cuts remnants: "Remnants used: 2, area: 540000".
    LanguageTableRow{"Remnants used", "Використано залишків", "Использовано остатков"},
    LanguageTableRow{"area", "площа", "площадь"},
    // Usable off-cuts: leftovers of at least the job's minimum, put back on the rack as remnants.
    LanguageTableRow{"Usable off-cuts", "Придатні залишки", "Пригодные остатки"},
    LanguageTableRow{"Usable off-cut", "Придатний залишок", "Пригодный остаток"},
    LanguageTableRow{"Keep off-cuts from", "Зберігати залишки від", "Сохранять остатки от"},
    LanguageTableRow{"Per sheet", "На лист", "На лист"},
    LanguageTableRow{"Total", "Усього", "Всего"},
    LanguageTableRow{"Remnant", "Залишок", "Остаток"},
    // The tooltip of a stock panel marked as a remnant.
    LanguageTableRow{"An off-cut of an earlier job, put back on the rack",
                     "Залишок попередньої роботи, повернутий на склад",
                     "Остаток предыдущей работы, возвращённый на склад"},
    // The tooltip of the setting's two boxes.
    LanguageTableRow{"Leftovers at least this size (either way round) are listed and saved with the "
                     "excesses; 0 keeps none",
                     "Залишки не менші за цей розмір (у будь-якому положенні) показуються і зберігаються із "
                     "залишками листів; 0 — не зберігати",
                     "Остатки не меньше этого размера (в любом положении) показываются и сохраняются вместе "
                     "с остатками листов; 0 — не сохранять"},
    // The generator: a random search whose off-cuts limit no plan can reach asks what to do; the
    // first button reads "Raise the limit to 20,46%".
    LanguageTableRow{"Generate with the limit raised to this value, or optimize instead?",
                     "Генерувати з межею, піднятою до цього значення, чи оптимізувати натомість?",
                     "Генерировать с пределом, поднятым до этого значения, или оптимизировать вместо этого?"},
    LanguageTableRow{"Generate with the limit raised to this value?",
                     "Генерувати з межею, піднятою до цього значення?",
                     "Генерировать с пределом, поднятым до этого значения?"},
    LanguageTableRow{"Raise the limit to", "Підняти межу до", "Поднять предел до"},
    LanguageTableRow{"Cancel", "Скасувати", "Отмена"},
    // Under a found scheme: "Largest leftover: 1200 X 340", the largest remainder nothing is cut from.
    LanguageTableRow{"Largest leftover", "Найбільший залишок", "Наибольший остаток"},
    // What goes in an empty list, shown until a row of it holds a size.
    LanguageTableRow{"Stock sheets you have — press Insert to add one",
                     "Листи, які у вас є, — натисніть Insert, щоб додати",
                     "Листы, которые у вас есть, — нажмите Insert, чтобы добавить"},
    LanguageTableRow{"Pieces you need — press Insert to add one",
                     "Деталі, які вам потрібні, — натисніть Insert, щоб додати",
                     "Детали, которые вам нужны, — нажмите Insert, чтобы добавить"},
    // The formats library window while it holds no size.
    LanguageTableRow{"Drag a panel of the main window here, or right-click a panel and choose Add to library",
                     "Перетягніть сюди панель головного вікна або клацніть панель правою кнопкою і виберіть "
                     "«Додати до бібліотеки»",
                     "Перетащите сюда панель главного окна или щёлкните панель правой кнопкой и выберите "
                     "«Добавить в библиотеку»"},
    // Tooltips of a stock panel's boxes.
    LanguageTableRow{"Width of the stock sheet", "Ширина листа", "Ширина листа"},
    LanguageTableRow{"Height of the stock sheet", "Висота листа", "Высота листа"},
    LanguageTableRow{"How many of these sheets you have (less those the main scheme uses)",
                     "Скільки таких листів у вас є (без тих, що використовує головна схема)",
                     "Сколько таких листов у вас есть (без тех, что использует главный раскрой)"},
    LanguageTableRow{"Edge trim: a strip cut off the right and bottom edges before any piece",
                     "Обрізка краю: смуга, що відрізається з правого та нижнього країв перед першою деталлю",
                     "Обрезка края: полоса, отрезаемая с правого и нижнего краёв перед первой деталью"},
    // The tooltip of every panel's select box.
    LanguageTableRow{"Takes part in the search", "Бере участь у пошуку", "Участвует в поиске"},
    // Tooltips of a piece panel's boxes.
    LanguageTableRow{"Width of the piece", "Ширина деталі", "Ширина детали"},
    LanguageTableRow{"Height of the piece", "Висота деталі", "Высота детали"},
    LanguageTableRow{"How many of these pieces you need (less those the main scheme cuts)",
                     "Скільки таких деталей вам потрібно (без тих, що вирізає головна схема)",
                     "Сколько таких деталей вам нужно (без тех, что вырезает главный раскрой)"},
    LanguageTableRow{"The piece's name, shown on the drawings, the printout and the stickers",
                     "Назва деталі: її видно на малюнках, у друку та на наліпках",
                     "Название детали: оно видно на рисунках, в печати и на наклейках"},
    LanguageTableRow{"The least number of these pieces the search must cut",
                     "Найменша кількість таких деталей, яку пошук мусить вирізати",
                     "Наименьшее количество таких деталей, которое поиск должен вырезать"},
    LanguageTableRow{
        "The most of these pieces the search may cut to fill a sheet better",
        "Найбільша кількість таких деталей, яку пошук може вирізати, щоб краще заповнити лист",
        "Наибольшее количество таких деталей, которое поиск может вырезать, чтобы лучше заполнить лист"},
    LanguageTableRow{
        "The piece may be turned by 90 degrees; untick it when the grain matters",
        "Деталь можна повертати на 90 градусів; зніміть позначку, коли важливий напрямок волокон",
        "Деталь можно поворачивать на 90 градусов; снимите отметку, когда важно направление волокон"},
    LanguageTableRow{"Shows or hides the minimal and maximal quantities and Rotate",
                     "Показує або ховає мінімальну й максимальну кількості та поворот",
                     "Показывает или скрывает минимальное и максимальное количества и поворот"},
    // The tooltip of the width of cut.
    LanguageTableRow{"The kerf: what the saw blade takes away with every cut",
                     "Пропил: скільки матеріалу забирає пила з кожним різом",
                     "Пропил: сколько материала забирает пила с каждым резом"},
    // Tooltips of the generator window's options and result lists.
    LanguageTableRow{"How many of the best results to keep (1 to 15)",
                     "Скільки найкращих результатів зберігати (від 1 до 15)",
                     "Сколько лучших результатов сохранять (от 1 до 15)"},
    LanguageTableRow{"Stop as soon as that many results have been found",
                     "Зупинитися, щойно знайдено стільки результатів",
                     "Остановиться, как только найдено столько результатов"},
    LanguageTableRow{"Results with more off-cuts than this are not kept",
                     "Результати з більшими відходами не зберігаються",
                     "Результаты с большими отходами не сохраняются"},
    LanguageTableRow{"Plan the whole job, ignoring what the main scheme already cuts",
                     "Планувати все завдання, не зважаючи на те, що вже вирізає головна схема",
                     "Планировать всё задание, не учитывая то, что уже вырезает главный раскрой"},
    LanguageTableRow{"Repeat good sheets up to the maximal quantities and drop poor ones down to the minimal "
                     "quantities",
                     "Повторювати вдалі листи до максимальних кількостей і прибирати гірші до мінімальних",
                     "Повторять удачные листы до максимальных количеств и убирать худшие до минимальных"},
    LanguageTableRow{"Use stock sizes without the Select tick once the selected ones are used up",
                     "Використовувати листи без позначки «Вибрати», коли вибрані закінчаться",
                     "Использовать листы без отметки «Выбрать», когда выбранные закончатся"},
    LanguageTableRow{"How long Optimize runs, in seconds (1 to 3600)",
                     "Скільки секунд працює оптимізація (від 1 до 3600)",
                     "Сколько секунд работает оптимизация (от 1 до 3600)"},
    LanguageTableRow{"The stock size that Generate Sheets lays out",
                     "Розмір листа, який розкладає «Згенерувати листи»",
                     "Размер листа, который раскладывает «Сгенерировать листы»"},
    LanguageTableRow{"Fill the space left on a sheet also with pieces without the Select tick",
                     "Заповнювати вільне місце на листі також деталями без позначки «Вибрати»",
                     "Заполнять свободное место на листе также деталями без отметки «Выбрать»"},
    LanguageTableRow{
        "The schemes found; click one to see its sheets, drag it onto the main scheme",
        "Знайдені схеми; клацніть схему, щоб побачити її листи, перетягніть її на головну схему",
        "Найденные раскрои; щёлкните раскрой, чтобы увидеть его листы, перетащите его на главный раскрой"},
    LanguageTableRow{"The sheets of the selected scheme; drag a sheet onto the main scheme",
                     "Листи вибраної схеми; перетягніть лист на головну схему",
                     "Листы выбранного раскроя; перетащите лист на главный раскрой"},
    // Tooltips of the information window's column headings.
    LanguageTableRow{"How many sheets of this size the scheme cuts, every copy of a sheet counted",
                     "Скільки листів цього розміру розкроює схема, з урахуванням кожної копії листа",
                     "Сколько листов этого размера раскраивает раскрой, с учётом каждой копии листа"},
    LanguageTableRow{"The largest width and height the pieces take on these sheets",
                     "Найбільші ширина й висота, які займають деталі на цих листах",
                     "Наибольшие ширина и высота, которые занимают детали на этих листах"},
    LanguageTableRow{"The off-cuts of the best and the worst of these sheets",
                     "Відходи найкращого й найгіршого з цих листів",
                     "Отходы лучшего и худшего из этих листов"},
    LanguageTableRow{"How many pieces the scheme cuts, every copy of a sheet counted",
                     "Скільки деталей вирізає схема, з урахуванням кожної копії листа",
                     "Сколько деталей вырезает раскрой, с учётом каждой копии листа"},
    LanguageTableRow{"Whether the piece may be turned", "Чи можна повертати деталь",
                     "Можно ли поворачивать деталь"},
    // File menu: a small kitchen job shipped with the program, opened as a new document.
    LanguageTableRow{"Open example", "Відкрити приклад", "Открыть пример"},
    // Before a search: panels with sizes whose select box is not ticked, one "Input format 2800 X 2070"
    // or "Output format 720 X 560 Door" line each after the first text, then the question.
    LanguageTableRow{"These formats are filled in but not selected, so the search leaves them out:",
                     "Ці формати заповнено, але не вибрано, тому пошук їх пропускає:",
                     "Эти форматы заполнены, но не выбраны, поэтому поиск их пропускает:"},
    LanguageTableRow{"Select them for the search?", "Вибрати їх для пошуку?", "Выбрать их для поиска?"},
    LanguageTableRow{"Version:", "Версія:", "Версия:"},
    LanguageTableRow{"Info about new releases", "Інформація про нові версії", "Информация о новых версиях"},
    // Stands above the e-mail link.
    LanguageTableRow{"Remark and propositions send to", "Зауваження та пропозиції надсилайте на адресу",
                     "Замечания и предложения присылайте по адресу"},
};

}  // namespace

std::span<const LanguageTableRow> LanguageTableRows() {
  return kRows;
}
