// Included into a screen's source: its calls are that screen's.
namespace ui {
inline bool Remove(const QString& name) {
    return QFile::remove(name); // refused: QFile
}
} // namespace ui
