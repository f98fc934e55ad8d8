; Copies the 2048-byte table _pixmora, linked at 0x1000, to external RAM from 0 with MOVC, the
; way 8051 firmware reads a table in code memory; stops at done (0x001D).
	.area	HOME (ABS, CODE)
	.org	0
	mov	dptr, #_pixmora
	mov	r7, #0
	mov	r6, #8
loop:
	clr	a
	movc	a, @a+dptr
	mov	r2, a
	mov	a, dph
	add	a, #0xF0
	mov	dph, a
	mov	a, r2
	movx	@dptr, a
	mov	a, dph
	add	a, #0x10
	mov	dph, a
	inc	dptr
	djnz	r7, loop
	djnz	r6, loop
done:
	sjmp	done
