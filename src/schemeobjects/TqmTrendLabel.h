#pragma once

#include "schemeobjects/TqmSchemeObject.h"

#include <QString>

// A label: a small framed text naming a signal. Its right and bottom edges follow
// the text, measured with the canvas's font each time it paints.
class TqmTrendLabel : public TqmSchemeObject {
public:
    static constexpr quint16 kKindCode = 200;

    TqmTrendLabel();
    ~TqmTrendLabel() override;
    static std::unique_ptr<TqmSchemeObject> Create();

    const char* ClassName() const override { return "TqmTrendLabel"; }
    TqmSchemeObjectClass ClassType() const override { return &Create; }

    const QString& Text() const { return text_; }
    void SetText(const QString& s) { text_ = s; }
    const qm::TRect& Rect() const { return rect_; }

    void Assign(const TqmSchemeObject& source) override;
    qm::TRect GetBounds() const override { return rect_; }
    void SetBounds(const qm::TRect& r) override { rect_ = r; }
    quint16 KindCode() const override { return kKindCode; }
    void Paint() override;
    void PaintHitColor(qm::TColor color) override;
    void DrawFeedback() override;
    void LoadFromStream(QIODevice& stream) override;
    // The text is written in Windows-1251, cut to the 255 bytes its length byte can count.
    void SaveToStream(QIODevice& stream) const override;
    quint8 HitTest(const QPoint& p) const override;
    void MoveBy(int dx, int dy) override;

private:
    void AutoSize();
    // Where the text goes to sit centred in r.
    QPoint TextOrigin(TqmCanvas& canvas, const qm::TRect& r) const;

    QString text_ = QStringLiteral("Test");
    qm::TRect rect_{0, 0, 50, 50};
};
