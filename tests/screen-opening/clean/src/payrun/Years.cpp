// Outside a ui/ folder a screen's name is no screen of this check's.
YearFrm* Years() {
    return new YearFrm(nullptr);
}
