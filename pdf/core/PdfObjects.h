// The in-memory model of PDF values and its exact serialisation.
// Containers own what they hold; an indirect object put into a container is stored as a
// reference (TPdfVirtualObject) and stays owned by its cross-reference entry.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "pdf/core/PdfError.h"
#include "pdf/core/PdfWrite.h"
#include "pdf/core/Stream.h"

class TPdfDocument;
class TPdfObjectMgr;

enum TPdfObjectType { otDirectObject, otIndirectObject, otVirtualObject };

class TPdfObject {
 public:
  TPdfObject() = default;
  virtual ~TPdfObject() = default;
  TPdfObject(const TPdfObject&) = delete;
  TPdfObject& operator=(const TPdfObject&) = delete;

  virtual void WriteBody(TPdfWrite& W);
  virtual bool IsSelfDelimited() const { return false; }

  // "5 0 R" for an indirect object or a reference, else the body.
  void WriteTo(TPdfWrite& W);
  // The framed object: "5 0 obj\n" body "\nendobj\n"; only for indirect objects.
  void WriteValueTo(TPdfWrite& W);
  void ForceSaveNow() { fSaveAtTheEnd = false; }

  int32_t ObjectNumber() const { return fObjectNumber; }
  void SetObjectNumber(int32_t Value);  // > 0 makes the object indirect
  int32_t GenerationNumber() const { return fGenerationNumber; }
  TPdfObjectType ObjectType() const { return fObjectType; }
  bool SaveAtTheEnd() const { return fSaveAtTheEnd; }
  void SetSaveAtTheEnd(bool Value) { fSaveAtTheEnd = Value; }

 protected:
  TPdfObjectType fObjectType = otDirectObject;
  int32_t fObjectNumber = -1;
  int32_t fGenerationNumber = 0;
  bool fSaveAtTheEnd = false;
};

// A reference to the indirect object whose number it carries.
class TPdfVirtualObject : public TPdfObject {
 public:
  explicit TPdfVirtualObject(int32_t AObjectId);
};

class TPdfNumber : public TPdfObject {
 public:
  explicit TPdfNumber(int32_t AValue) : Value(AValue) {}
  void WriteBody(TPdfWrite& W) override;
  int32_t Value;
};

// 8-bit text, written as a literal string.
class TPdfText : public TPdfObject {
 public:
  explicit TPdfText(std::string AValue) : Value(std::move(AValue)) {}
  void WriteBody(TPdfWrite& W) override;
  bool IsSelfDelimited() const override { return true; }
  std::string Value;
};

// Written exactly as stored (operators, width arrays...).
class TPdfRawText : public TPdfText {
 public:
  using TPdfText::TPdfText;
  void WriteBody(TPdfWrite& W) override;
  bool IsSelfDelimited() const override { return false; }
};

// A name, held without its leading slash.
class TPdfName : public TPdfText {
 public:
  using TPdfText::TPdfText;
  void WriteBody(TPdfWrite& W) override;
  // Puts a subset tag (six letters A-P from ARandom's low nibbles, lowest first, and "+")
  // in front of the name and returns the new name.
  std::string AppendPrefix(uint32_t ARandom);
};

// UTF-8 text: a Windows-1252 literal when it fits, else a UTF-16BE hex string with a BOM.
class TPdfTextUtf8 : public TPdfObject {
 public:
  explicit TPdfTextUtf8(std::string AValue) : Value(std::move(AValue)) {}
  void WriteBody(TPdfWrite& W) override;
  bool IsSelfDelimited() const override { return true; }
  std::string Value;
};

class TPdfArray : public TPdfObject {
 public:
  explicit TPdfArray(TPdfObjectMgr* AObjectMgr = nullptr) : fObjectMgr(AObjectMgr) {}
  TPdfArray(TPdfObjectMgr* AObjectMgr, const std::vector<int32_t>& AArray);
  static std::unique_ptr<TPdfArray> CreateNames(TPdfObjectMgr* AObjectMgr,
                                                const std::vector<std::string>& AArray);

  void WriteBody(TPdfWrite& W) override;
  bool IsSelfDelimited() const override { return true; }

  // Takes ownership of a direct item; an indirect one is added as a new reference.
  // The very same object already present is not added twice (its index is returned).
  int AddItem(TPdfObject* AItem);
  int AddItem(std::unique_ptr<TPdfObject> AItem);
  // The item, a reference resolved through the object manager; null outside the array.
  TPdfObject* Items(int Index) const;
  int ItemCount() const { return int(fArray.size()); }
  TPdfObjectMgr* ObjectMgr() const { return fObjectMgr; }

 private:
  static std::unique_ptr<TPdfObject> Adotar(TPdfObject* AItem);
  std::vector<std::unique_ptr<TPdfObject>> fArray;
  TPdfObjectMgr* fObjectMgr;
};

class TPdfDictionaryElement {
 public:
  TPdfDictionaryElement(std::string_view AKey, std::unique_ptr<TPdfObject> AValue, bool AInternal);
  const std::string& Key() const { return fKey.Value; }
  TPdfObject* Value() const { return fValue.get(); }
  bool IsInternal() const { return fIsInternal; }

 private:
  friend class TPdfDictionary;
  TPdfName fKey;
  std::unique_ptr<TPdfObject> fValue;
  bool fIsInternal;
};

class TPdfArray;
class TPdfStream;

class TPdfDictionary : public TPdfObject {
 public:
  explicit TPdfDictionary(TPdfObjectMgr* AObjectMgr = nullptr) : fObjectMgr(AObjectMgr) {}

  void WriteBody(TPdfWrite& W) override;
  bool IsSelfDelimited() const override { return true; }
  // The body with the elements of ASecondary (may be null) inside the same brackets.
  void WriteDictionary(TPdfWrite& W, TPdfDictionary* ASecondary);

  // Replaces an existing element of that key (the key moves to the end). Takes ownership of a
  // direct value; an indirect one is stored as a reference. A null value raises EPdfInvalidValue.
  void AddItem(std::string_view AKey, TPdfObject* AValue, bool AInternal = false);
  void AddItem(std::string_view AKey, std::unique_ptr<TPdfObject> AValue, bool AInternal = false);
  void AddItem(std::string_view AKey, std::string_view AName);  // a TPdfName
  void AddItem(std::string_view AKey, const char* AName) { AddItem(AKey, std::string_view(AName)); }
  void AddItem(std::string_view AKey, int32_t AValue);  // a TPdfNumber
  void AddItemText(std::string_view AKey, std::string_view AValue);
  void AddItemTextUtf8(std::string_view AKey, std::string_view AValue);
  void RemoveItem(std::string_view AKey);

  TPdfObject* ValueByName(std::string_view AKey) const;
  TPdfNumber* PdfNumberByName(std::string_view AKey) const;
  TPdfText* PdfTextByName(std::string_view AKey) const;
  TPdfName* PdfNameByName(std::string_view AKey) const;
  TPdfDictionary* PdfDictionaryByName(std::string_view AKey) const;
  TPdfArray* PdfArrayByName(std::string_view AKey) const;
  TPdfStream* PdfStreamByName(std::string_view AKey) const;
  std::string PdfTextValueByName(std::string_view AKey) const;
  std::string PdfTextUtf8ValueByName(std::string_view AKey) const;
  std::u16string PdfTextStringValueByName(std::string_view AKey) const;
  std::string TypeOf() const;

  TPdfDictionaryElement* Items(int Index) const;
  int ItemCount() const { return int(fArray.size()); }
  TPdfObjectMgr* ObjectMgr() const { return fObjectMgr; }

 private:
  std::vector<std::unique_ptr<TPdfDictionaryElement>> fArray;
  TPdfObjectMgr* fObjectMgr;
};

class TPdfStream : public TPdfObject {
 public:
  // A stream of ADoc (compressed as the document says); ADoc may be null (no compression).
  // With ADoc and not DontAddToFXref it is meant for ADoc's cross-reference table, and its
  // attributes resolve references through it: Criar makes and registers such a stream.
  explicit TPdfStream(TPdfDocument* ADoc, bool DontAddToFXref = false);
  // A new stream registered with ADoc's cross-reference table, which owns it.
  static TPdfStream* Criar(TPdfDocument& ADoc);
  ~TPdfStream() override;

  void WriteBody(TPdfWrite& W) override;

  TPdfDictionary* Attributes() const { return fAttributes.get(); }
  TPdfWrite& Writer() { return *fWriter; }
  const std::string& Filter() const { return fFilter; }
  void SetFilter(std::string AFilter) { fFilter = std::move(AFilter); }
  void SetSecondaryAttributes(TPdfDictionary* ADict) { fSecondaryAttributes = ADict; }
  // The raw data written so far (flushes the writer).
  const std::string& Dados();

 private:
  std::unique_ptr<TPdfDictionary> fAttributes;
  TPdfDictionary* fSecondaryAttributes = nullptr;
  std::string fFilter;
  TMemoryStream fMemoria;
  std::unique_ptr<TPdfWrite> fWriter;
};

class TPdfObjectMgr {
 public:
  virtual ~TPdfObjectMgr() = default;
  // Takes ownership; the object gets the next number. Null or indirect: EPdfInvalidOperation.
  virtual TPdfObject* AddObject(std::unique_ptr<TPdfObject> AObject) = 0;
  virtual TPdfObject* GetObject(int32_t ObjectID) const = 0;
};

class TPdfXrefEntry {
 public:
  explicit TPdfXrefEntry(std::unique_ptr<TPdfObject> AValue);  // null: the free entry 0

  char EntryType() const { return fEntryType; }
  int32_t ByteOffset() const { return fByteOffset; }
  void SetByteOffset(int32_t Value) { fByteOffset = Value; }
  int32_t GenerationNumber() const { return fGenerationNumber; }
  TPdfObject* Value() const { return fValue.get(); }

 private:
  char fEntryType;
  int32_t fByteOffset = -1;
  int32_t fGenerationNumber;
  std::unique_ptr<TPdfObject> fValue;
};

// The document's object manager: entry i holds object number i, entry 0 is the free head.
class TPdfXref : public TPdfObjectMgr {
 public:
  TPdfXref();
  TPdfXref(const TPdfXref&) = delete;
  TPdfXref& operator=(const TPdfXref&) = delete;

  TPdfObject* AddObject(std::unique_ptr<TPdfObject> AObject) override;
  // The same, keeping the object's own type for the caller.
  template <class T>
  T* AddObject(std::unique_ptr<T> AObject) {
    T* objeto = AObject.get();
    AddObject(std::unique_ptr<TPdfObject>(std::move(AObject)));
    return objeto;
  }
  TPdfObject* GetObject(int32_t ObjectID) const override;
  TPdfXrefEntry* GetItem(int32_t ObjectID) const;
  int ItemCount() const { return int(fXrefEntries.size()); }

 private:
  std::vector<std::unique_ptr<TPdfXrefEntry>> fXrefEntries;
};
